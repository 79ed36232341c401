// The program run as a user runs it: its seed and flags decide the whole trace, and drawing the
// frames on a real renderer changes nothing but the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"
#include "tests/support/Summary.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"

namespace {

// Long enough for the bot to read the menu, press through it and play the first streets.
constexpr const char* RUN_SECONDS = "25";

class RunDeterminismTest : public ::testing::Test {
  protected:
    // One autoplayed run on a data folder of its own, so every run starts from the same settings.
    // Gives the trace's text.
    std::string Run(const std::string& name, const std::string& seed,
                    const std::vector<std::string>& extra = {},
                    const std::vector<std::string>& env = {}) {
        const std::filesystem::path trace = dir / (name + ".jsonl");
        std::vector<std::string> args = {
            "--headless", "--seed",       seed,         "--seconds",
            RUN_SECONDS,  "--autoplay",   "--data-dir", (dir / name).string(),
            "--trace",    trace.string(), "--no-ads"};
        args.insert(args.end(), extra.begin(), extra.end());
        last = testsupport::RunGame(args, env);
        return testsupport::ReadAll(trace);
    }

    // The bot got through the menu: the comparison covers its button presses, not only a menu.
    static void ExpectPlayed(const std::string& trace) {
        const std::vector<std::string> states =
            testsupport::TraceEvents(testsupport::ParseTrace(trace), {"state:Playing"});
        EXPECT_FALSE(states.empty()) << "the bot never started a game";
    }

    engine::testing::TempDir dir;
    testsupport::GameRun last;
};

TEST_F(RunDeterminismTest, TheSameSeedTwiceGivesTheSameTraceAndSummary) {
    const std::string first = Run("first", "3");
    ASSERT_EQ(last.exitCode, 0) << last.err;
    const nlohmann::json firstSummary = testsupport::SummaryOf(last.out);
    const std::string second = Run("second", "3");
    ASSERT_EQ(last.exitCode, 0) << last.err;
    ExpectPlayed(first);
    EXPECT_TRUE(first == second) << "two runs of seed 3 wrote different traces";
    EXPECT_EQ(testsupport::SummaryOf(last.out), firstSummary);
}

TEST_F(RunDeterminismTest, DrawingTheFramesChangesNothingButThePixels) {
    const std::string unseen = Run("unseen", "7");
    ASSERT_EQ(last.exitCode, 0) << last.err;
    const nlohmann::json unseenSummary = testsupport::SummaryOf(last.out);
    const std::string drawn = Run("drawn", "7", {"--render"}, {"SDL_VIDEODRIVER=offscreen"});
    if (last.exitCode != 0 && last.err.find("could not open a window") != std::string::npos)
        GTEST_SKIP() << "no OpenGL 3.3 offscreen here:\n" << last.err;
    ASSERT_EQ(last.exitCode, 0) << last.err;
    ExpectPlayed(unseen);
    EXPECT_TRUE(unseen == drawn) << "a run drawn with --render wrote another trace than without";
    EXPECT_EQ(testsupport::SummaryOf(last.out), unseenSummary);
}

// Every seed of a small set at three frame rates, each twice: the seed, the flags and the input
// decide the trace byte for byte, whatever the machine's clock or load. The bot's waits are in
// game time, so it plays at every rate.
TEST_F(RunDeterminismTest, EachSeedAndFrameRateGivesOneTraceEveryTime) {
    for (const char* seed : {"2", "5"}) {
        for (const char* fps : {"30", "60", "120"}) {
            SCOPED_TRACE(std::string("seed ") + seed + " at " + fps + " fps");
            const std::string name = std::string("s") + seed + "f" + fps;
            const std::vector<std::string> flags = {"--fps", fps, "--seconds", "6"};
            const std::string first = Run(name + "a", seed, flags);
            ASSERT_EQ(last.exitCode, 0) << last.err;
            const std::string second = Run(name + "b", seed, flags);
            ASSERT_EQ(last.exitCode, 0) << last.err;
            ExpectPlayed(first);
            EXPECT_TRUE(first == second) << "two runs wrote different traces";
        }
    }
}

TEST_F(RunDeterminismTest, AtOneFrameASecondTheBotStillLeavesTheMenu) {
    const std::string trace = Run("slow", "2", {"--fps", "1", "--seconds", "10"});
    ASSERT_EQ(last.exitCode, 0) << last.err;
    ExpectPlayed(trace);
}

// The reward countdown reads the run's own clock: started by --clock, running with game time.
TEST_F(RunDeterminismTest, TheRewardCountdownFollowsTheGivenClockAndGameTime) {
    // Due at 13:00 local on a clock at UTC+2: 11:00 UTC, stored as its ticks with bit 63 set.
    const int64_t dueUtc = 638'713'260'000'000'000;  // 2025-01-01T11:00:00Z
    const std::string stored =
        std::to_string(static_cast<int64_t>(static_cast<uint64_t>(dueUtc) | (uint64_t{1} << 63)));
    const std::filesystem::path trace = dir / "clock.jsonl";
    // No bot: the start screen, with its reward button, stays up.
    last = testsupport::RunGame({"--headless", "--seconds", "10", "--data-dir",
                                 (dir / "clock").string(), "--trace", trace.string(), "--clock",
                                 "2025-01-01T12:00:00+02:00", "--set-string",
                                 "KORMI_NEXT_DAILY_REWARD_TIME=" + stored});
    ASSERT_EQ(last.exitCode, 0) << last.err;
    const std::vector<nlohmann::json> lines = testsupport::ParseTrace(testsupport::ReadAll(trace));
    ASSERT_EQ(lines.size(), 600u);
    // Line n is frame n + 1; whole seconds left round down.
    EXPECT_EQ(lines[89]["reward_label"], "REWARD IN 00:59:58");   // 1.5 s in
    EXPECT_EQ(lines[569]["reward_label"], "REWARD IN 00:59:50");  // 9.5 s in
}

}  // namespace
