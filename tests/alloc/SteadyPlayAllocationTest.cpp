// Steady play makes no heap allocation: the real scene, headless, counted frame by frame.
// A binary of its own, as counting replaces the program's operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/alloc/AllocationCounter.h"
#include "tests/alloc/SteadyPlay.h"

namespace {

std::string Describe(const testsupport::SteadyPlayCount& count) {
    std::string text;
    for (size_t i = 0; i < count.allocatingFrames.size() && i < 20; ++i) {
        text += " frame " + std::to_string(count.allocatingFrames[i].frame) + ": " +
                std::to_string(count.allocatingFrames[i].allocations) + ";";
    }
    return text;
}

struct Play {
    bool autoplay;
    uint64_t seed;
    int minRuns;  // proof that the play crossed what it is here for
};

// Steady play: every frame of a run past its first two seconds, from the session's first run on,
// but those in which a stock ran dry and one more object was made (a zombie past the pool's
// twenty), which must stay rare. The script's runs are short and many, so a restart, a new scene
// and the settling after it are crossed again and again; it taps at a steady beat, so its runs
// turn corners and end against houses. The bot plays long runs: boardings, corners of all four
// directions, the vehicles' limit timers and the first use of each pool of the other axis, late
// in the run; with seed 4 its zombie stock grows. UA_TRACE_ALLOCATIONS=1 prints the stack of
// each allocation.
TEST(SteadyPlayAllocationTest, NoFrameOfSteadyPlayAllocates) {
    const Play plays[] = {{false, 2, 20}, {false, 3, 20}, {true, 1, 1}, {true, 4, 1}};
    for (const Play& play : plays) {
        SCOPED_TRACE(std::string(play.autoplay ? "bot" : "script") + ", seed " +
                     std::to_string(play.seed));
        testsupport::SteadyPlayOptions options;
        options.autoplay = play.autoplay;
        options.seed = play.seed;
        options.frames = 9000;
        const testsupport::SteadyPlayCount count = testsupport::CountSteadyPlayAllocations(options);
        // A check that counted nothing would pass whatever the game does: loading the scene
        // allocates, and enough frames of play, over many runs, must have been looked at.
        ASSERT_GT(count.startAllocations, 1000u);
        ASSERT_GT(count.playingFrames, 1000);
        ASSERT_GE(count.runs, play.minRuns);
        EXPECT_EQ(count.allocations, 0u) << "allocating frames:" << Describe(count);
        // A stock grows to the most that play needs at once, not on and on.
        EXPECT_LE(count.growth.frames * 500, count.playingFrames);
    }
}

}  // namespace
