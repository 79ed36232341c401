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

// Steady play: a run's frames past its first two seconds, once the session's first minute has
// lent every pool and grown every scratch list. The script's runs are short and many, so a
// restart, a new scene and the settling after it are crossed again and again; the script taps at
// a steady beat, so its runs turn corners and end against houses.
// UA_TRACE_ALLOCATIONS=1 prints the stack of each allocation.
TEST(SteadyPlayAllocationTest, NoFrameOfSteadyPlayAllocates) {
    for (const uint64_t seed : {2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testsupport::SteadyPlayOptions options;
        options.autoplay = false;
        options.seed = seed;
        options.frames = 9000;
        options.warmupFrames = 3600;
        const testsupport::SteadyPlayCount count = testsupport::CountSteadyPlayAllocations(options);
        // A check that counted nothing would pass whatever the game does: loading the scene
        // allocates, and enough frames of play, over many runs, must have been looked at.
        ASSERT_GT(count.startAllocations, 1000u);
        ASSERT_GT(count.playingFrames, 1000);
        ASSERT_GT(count.runs, 20);
        EXPECT_EQ(count.allocations, 0u) << "allocating frames:" << Describe(count);
    }
}

// The bot plays long runs: boardings, corners and the vehicles' limit timers. Its play still
// meets a few first uses past the warm-up (a pooled wall's first children, a component's first
// routine); a frame that allocates every time it runs would pass one in a hundred at once.
TEST(SteadyPlayAllocationTest, BotPlayAllocatesInFewFrames) {
    testsupport::SteadyPlayOptions options;
    options.autoplay = true;
    options.seed = 1;
    options.frames = 9000;
    options.warmupFrames = 3600;
    const testsupport::SteadyPlayCount count = testsupport::CountSteadyPlayAllocations(options);
    ASSERT_GT(count.playingFrames, 2000);
    EXPECT_LE(count.allocatingFrames.size() * 100, static_cast<size_t>(count.playingFrames))
        << "allocating frames:" << Describe(count);
}

}  // namespace
