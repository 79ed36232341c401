// Heap allocations a frame of steady play makes, over ten minutes of the real game headless.
// Not a timing: the counters are the figure. UA_TRACE_ALLOCATIONS=1 prints the stack of each
// allocation of the counted frames, to find what allocates.
#include <benchmark/benchmark.h>

#include "tests/alloc/SteadyPlay.h"

namespace {

// Arg 0: a script plays (the game alone); arg 1: the bot plays (its own lookups included).
void BM_SteadyPlayAllocations(benchmark::State& state) {
    testsupport::SteadyPlayOptions options;
    options.autoplay = state.range(0) != 0;
    options.frames = 36000;
    testsupport::SteadyPlayCount count;
    for (auto _ : state) count = testsupport::CountSteadyPlayAllocations(options);
    const double frames = count.playingFrames > 0 ? count.playingFrames : 1;
    state.counters["playing_frames"] = count.playingFrames;
    state.counters["runs"] = count.runs;
    state.counters["allocs_per_playing_frame"] = static_cast<double>(count.allocations) / frames;
    state.counters["frames_that_allocate"] = static_cast<double>(count.allocatingFrames.size());
}
BENCHMARK(BM_SteadyPlayAllocations)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
