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

// The bot's runs are long: a street, its corners, vehicles and zombies come and go. The script's
// are short and many, so the settling after each start is crossed again and again.
TEST(SteadyPlayAllocationTest, NoFrameOfSteadyPlayAllocates) {
    struct Case {
        const char* name;
        bool autoplay;
        uint64_t seed;
    };
    for (const Case& c : {Case{"bot, seed 1", true, 1}, Case{"bot, seed 4", true, 4},
                          Case{"script, seed 2", false, 2}}) {
        SCOPED_TRACE(c.name);
        testsupport::SteadyPlayOptions options;
        options.autoplay = c.autoplay;
        options.seed = c.seed;
        options.frames = 2400;
        const testsupport::SteadyPlayCount count = testsupport::CountSteadyPlayAllocations(options);
        // A check that counted nothing would pass whatever the game does: loading the scene
        // allocates, and enough frames of play must have been looked at.
        ASSERT_GT(count.startAllocations, 1000u);
        ASSERT_GT(count.playingFrames, 400);
        EXPECT_EQ(count.allocations, 0u) << "allocating frames:" << Describe(count);
    }
}

}  // namespace
