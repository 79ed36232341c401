// The longest frame of ten minutes of the game headless, with its settings in a real database on
// disk: a hitch (a sync inside a frame) shows here however fast the frames are on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include "app/GameSession.h"
#include "tests/support/TempDir.h"

namespace {

// Plays a seeded, self-playing session to its end and times each Step() with a steady clock.
// Starting the session is left out of the per-frame times but is part of the benchmark's own
// total. The times are kept in play order to find the longest frame, then sorted in a copy for the
// percentiles.
void BM_LongestFrameOfTenMinutes(benchmark::State& state) {
    std::vector<double> frames;
    size_t longestAt = 0;
    for (auto _ : state) {
        engine::testing::TempDir dir;
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 1;
        options.seedGiven = true;
        options.seconds = 600.0;
        // The directory object is declared before the session, so the session is destroyed first,
        // while the directory object still exists.
        options.dataDir = (dir.Path() / "data").string();
        app::GameSession session(app::WithHeadlessLimit(options));
        std::ostringstream err;
        if (!session.Start(err)) {
            state.SkipWithError("the session did not start");
            return;
        }
        frames.clear();
        // 600 s at 60 frames a second is 36000 entries.
        frames.reserve(36000);
        const double dt = 1.0 / options.fps;
        while (!session.Finished()) {
            const auto begin = std::chrono::steady_clock::now();
            session.Step(dt);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - begin;
            frames.push_back(took.count());
        }
    }
    // Without a frame there is no maximum to read and no element to index below.
    if (frames.empty()) return;
    longestAt =
        static_cast<size_t>(std::max_element(frames.begin(), frames.end()) - frames.begin());
    const double longest = frames[longestAt];
    const auto over4 =
        std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 4.0; });
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["longest_ms"] = longest;
    // Counted from 1, and the earliest one if several tie.
    state.counters["longest_at_frame"] = static_cast<double>(longestAt + 1);
    // With 36000 frames this is index 35640, which leaves 359 entries after it.
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["frames_over_4ms"] = static_cast<double>(over4);
}
// One iteration is already a whole session, so the library must not choose a count itself.
BENCHMARK(BM_LongestFrameOfTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
