// Heap allocations a frame of steady play makes, over ten minutes of the real game headless.
// Not a timing: the counters are the figure. UA_TRACE_ALLOCATIONS=1 prints the stack of each
// allocation of the counted frames, to find what allocates.
#include <benchmark/benchmark.h>

#include "tests/alloc/SteadyPlay.h"

namespace {

// First argument 0: a script plays (the game alone); 1: the bot plays (its own lookups included).
void BM_SteadyPlayAllocations(benchmark::State& state) {
    testsupport::SteadyPlayOptions options;
    options.autoplay = state.range(0) != 0;
    options.frames = 36000;
    options.warmupFrames = static_cast<int>(state.range(1));
    options.fromSecondStreet = state.range(2) != 0;
    testsupport::SteadyPlayCount count;
    for (auto _ : state) count = testsupport::CountSteadyPlayAllocations(options);
    const double frames = count.playingFrames > 0 ? count.playingFrames : 1;
    state.counters["playing_frames"] = count.playingFrames;
    state.counters["runs"] = count.runs;
    state.counters["allocs_per_playing_frame"] = static_cast<double>(count.allocations) / frames;
    state.counters["frames_that_allocate"] = static_cast<double>(count.allocatingFrames.size());
    state.counters["warmup_playing_frames"] = count.warmupPlayingFrames;
    state.counters["warmup_allocs"] = static_cast<double>(count.warmupAllocations);
    state.counters["warmup_frames_that_allocate"] = count.warmupAllocatingFrames;
    state.counters["settling_frames"] = count.settling.frames;
    state.counters["settling_allocs"] = static_cast<double>(count.settling.allocations);
    state.counters["settling_frames_that_allocate"] = count.settling.allocatingFrames;
    state.counters["growth_frames"] = count.growth.frames;
    state.counters["growth_allocs"] = static_cast<double>(count.growth.allocations);
    state.counters["other_frames"] = count.other.frames;
    state.counters["other_allocs"] = static_cast<double>(count.other.allocations);
    state.counters["other_frames_that_allocate"] = count.other.allocatingFrames;
}
// The second argument is the session's warm-up in frames; the third, 1 to count a run's frames
// only from its second street on.
BENCHMARK(BM_SteadyPlayAllocations)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 3600, 0})
    ->Args({1, 3600, 0})
    ->Args({1, 0, 1})
    ->Args({1, 3600, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
