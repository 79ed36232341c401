// The program run as a user runs it: its seed and flags decide the whole trace, and drawing the
// frames on a real renderer changes nothing but the pixels.
#include <gtest/gtest.h>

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

}  // namespace
