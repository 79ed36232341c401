// Pausing a run as a player does it, by script through the headless runner: the keys, the
// window's focus, the pause card's buttons, the count-in, and the back key over open panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/HeadlessRun.h"
#include "tests/support/RunGame.h"
#include "tests/support/Summary.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"

namespace {

using nlohmann::json;

// The count-in: three numbers of 0.6 s at 60 frames a second.
constexpr int COUNT_IN_FRAMES = 108;

class PauseScenarioTest : public ::testing::Test {
  protected:
    struct Run {
        json summary;
        std::vector<json> trace;  // trace[f - 1] is frame f

        const json& Frame(int f) const { return trace.at(static_cast<size_t>(f - 1)); }
        std::string State(int f) const { return Frame(f)["state"]; }
        bool Shows(int f, const std::string& element) const {
            const json& visible = Frame(f)["ui_visible"];
            return std::find(visible.begin(), visible.end(), element) != visible.end();
        }
    };

    // A fresh install that has seen the how-to-play panel plays `script` for `seconds`.
    Run Play(const std::string& script, double seconds = 10.0) {
        const auto folder = dir / ("run" + std::to_string(++_runs));
        std::ofstream(dir / "input.txt") << script;
        Run run;
        run.summary = apptest::RunToSummary(apptest::ParseArgs(
            {"--headless", "--seconds", std::to_string(seconds), "--data-dir", folder.string(),
             "--set-int", "KORMI_TUTORIAL_AUTO_DISPLAY=1", "--input", (dir / "input.txt").string(),
             "--trace", (dir / "trace.jsonl").string()}));
        run.trace = testsupport::ReadTrace(dir / "trace.jsonl");
        return run;
    }

    engine::testing::TempDir dir;

  private:
    int _runs = 0;
};

TEST_F(PauseScenarioTest, EscapeStopsTheRunUntilTheCountInAfterTheSecondEscapeEnds) {
    const Run run = Play("30 ui StartGame\n120 key escape\n300 key escape\n");
    const int resumed = 300 + COUNT_IN_FRAMES;

    EXPECT_EQ(run.State(119), "Playing");
    // From the frame after the pause nothing of the run moves: game time, score, coins and the
    // runner stand still while the card shows, and while the count-in runs.
    const json& paused = run.Frame(120);
    for (int f = 121; f < resumed; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(run.State(f), "Paused");
        for (const char* field : {"t", "score", "coins", "x", "z", "vx", "vy"})
            ASSERT_EQ(run.Frame(f)[field], paused[field]) << field;
        ASSERT_EQ(run.Shows(f, "pauseUI"), f < 300);
        ASSERT_EQ(run.Shows(f, "pauseCountIn"), f >= 300);
    }
    EXPECT_EQ(run.State(resumed), "Playing");
    EXPECT_FALSE(run.Shows(resumed, "pauseCountIn"));
    EXPECT_GT(run.Frame(resumed + 1)["t"], paused["t"]);
    EXPECT_NE(run.Frame(resumed + 1)["z"], paused["z"]);
    EXPECT_EQ(testsupport::TraceEvents(run.trace, {"state:"}),
              (std::vector<std::string>{"state:Playing", "state:Paused", "state:Playing",
                                        "state:GameOver"}));
    EXPECT_EQ(run.summary["game_seconds"], 10.0 - (resumed - 120) / 60.0);

    // The run then plays out as the same run unpaused: the runner, never steered, dies where it
    // would have, at (within the pausing frame) the same game time.
    const Run unpaused = Play("30 ui StartGame\n");
    ASSERT_EQ(run.summary["deaths"].size(), 1u);
    ASSERT_EQ(unpaused.summary["deaths"].size(), 1u);
    EXPECT_EQ(run.summary["deaths"][0]["cause"], unpaused.summary["deaths"][0]["cause"]);
    EXPECT_NEAR(run.summary["deaths"][0]["t"].get<double>(),
                unpaused.summary["deaths"][0]["t"].get<double>(), 2.5 / 60.0);
}

TEST_F(PauseScenarioTest, EveryWayToPauseAndToResume) {
    struct Case {
        const char* how;
        const char* pause;   // at frame 90
        const char* resume;  // at frame 200
    };
    const Case cases[] = {
        {"escape", "key escape", "key escape"},
        {"gamepad start", "key pause", "key pause"},
        {"buttons", "pointer down 270 37\n91 pointer up 270 37",
         "pointer down 270 352\n201 pointer up 270 352"},
        // Getting the focus back leaves the game paused: the player resumes when ready.
        {"focus", "focus lost\n150 focus gained", "key escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const Run run =
            Play(std::string("30 ui StartGame\n90 ") + c.pause + "\n200 " + c.resume + "\n", 6.0);
        EXPECT_EQ(run.State(89), "Playing");
        EXPECT_EQ(run.State(199), "Paused");
        EXPECT_TRUE(run.Shows(199, "pauseUI"));
        EXPECT_TRUE(run.Shows(202, "pauseCountIn"));
        EXPECT_EQ(run.State(200 + COUNT_IN_FRAMES + 2), "Playing");
    }
}

TEST_F(PauseScenarioTest, NothingPausesOnTheMenuOrAfterTheRun) {
    // The unsteered runner is dead two and a half seconds after the start.
    const Run run = Play("20 focus lost\n25 key pause\n30 ui StartGame\n300 focus lost\n", 6.0);
    EXPECT_EQ(run.State(29), "Prepare");
    EXPECT_FALSE(run.Shows(29, "pauseUI"));
    EXPECT_EQ(run.State(310), "GameOver");
    EXPECT_FALSE(run.Shows(310, "pauseUI"));
}

TEST_F(PauseScenarioTest, TheCountInGoesBackToTheCardWhenTheWindowLosesFocus) {
    const Run run = Play("30 ui StartGame\n90 key escape\n120 key escape\n150 focus lost\n", 5.0);
    EXPECT_TRUE(run.Shows(149, "pauseCountIn"));
    EXPECT_EQ(run.State(150 + COUNT_IN_FRAMES), "Paused");
    EXPECT_TRUE(run.Shows(150 + COUNT_IN_FRAMES, "pauseUI"));
    EXPECT_FALSE(run.Shows(150 + COUNT_IN_FRAMES, "pauseCountIn"));
}

TEST_F(PauseScenarioTest, TheCardsRestartEndRunAndQuitToTitle) {
    struct Case {
        const char* button;
        const char* state;  // at the end
        int gameCount;
        bool newRun;
        const char* shown;  // on the screen at the end
    };
    const Case cases[] = {
        {"RestartGame", "Playing", 0, true, "score"},
        {"EndGame", "GameOver", 1, false, "playBtn"},
        {"QuitToTitle", "Prepare", 0, true, "title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const Run run =
            Play(std::string("30 ui StartGame\n90 key escape\n120 ui ") + c.button + "\n", 3.0);
        EXPECT_EQ(run.summary["state"], c.state);
        EXPECT_EQ(run.summary["game_count"], c.gameCount);
        const std::vector<std::string> restarts = testsupport::TraceEvents(run.trace, {"restart"});
        EXPECT_EQ(restarts.size(), c.newRun ? 1u : 0u);
        EXPECT_TRUE(run.Shows(static_cast<int>(run.trace.size()), c.shown));
        EXPECT_FALSE(run.Shows(static_cast<int>(run.trace.size()), "pauseUI"));
    }
}

TEST_F(PauseScenarioTest, TheBackKeyClosesThePanelOnTopFirst) {
    // The title: settings, then the how-to-play panel over them; the runners' screen.
    const Run menu = Play(
        "10 ui ShowSettingsUI\n11 ui ShowTutorial\n20 key escape\n30 key escape\n"
        "40 ui ShowCharacterSelectionScene\n50 key escape\n",
        1.0);
    EXPECT_FALSE(menu.Shows(20, "instruction"));
    EXPECT_TRUE(menu.Shows(20, "settingsUI"));
    EXPECT_FALSE(menu.Shows(30, "settingsUI"));
    EXPECT_TRUE(menu.Shows(49, "characterSelectionUI"));
    EXPECT_FALSE(menu.Shows(50, "characterSelectionUI"));
    EXPECT_EQ(menu.summary["frames"], 60) << "no key closing a panel quits";

    // The pause card: its settings close first, then the key resumes.
    const Run paused =
        Play("30 ui StartGame\n60 key escape\n70 ui ShowSettingsUI\n80 key escape\n90 key escape\n",
             2.0);
    EXPECT_TRUE(paused.Shows(79, "settingsUI"));
    EXPECT_FALSE(paused.Shows(80, "settingsUI"));
    EXPECT_TRUE(paused.Shows(80, "pauseUI"));
    EXPECT_TRUE(paused.Shows(90, "pauseCountIn"));
}

TEST_F(PauseScenarioTest, TheExitDialogAsksOnTheTitleAndAfterARunAndOnlyYesQuits) {
    // No, and the back key, close it and the game goes on.
    const Run title =
        Play("10 key escape\n20 ui DialogCancel\n30 key escape\n40 key escape\n", 1.0);
    EXPECT_TRUE(title.Shows(10, "exitDialog"));
    EXPECT_TRUE(title.Shows(19, "exitDialog"));
    EXPECT_FALSE(title.Shows(20, "exitDialog"));
    EXPECT_TRUE(title.Shows(30, "exitDialog"));
    EXPECT_FALSE(title.Shows(40, "exitDialog"));
    EXPECT_EQ(title.summary["frames"], 60);

    const Run over =
        Play("30 ui StartGame\n60 ui EndGame\n150 key escape\n160 ui DialogConfirm\n", 10.0);
    EXPECT_TRUE(over.Shows(155, "exitDialog"));
    EXPECT_TRUE(over.Shows(155, "playBtn")) << "over the game-over screen";
    EXPECT_EQ(over.summary["state"], "GameOver");
    EXPECT_EQ(over.summary["frames"], 160) << "Yes quits in its frame";
}

TEST_F(PauseScenarioTest, YesEndsTheProgramWithASuccessfulExit) {
    std::ofstream(dir / "quit.txt") << "10 key escape\n20 ui DialogConfirm\n";
    const testsupport::GameRun run =
        testsupport::RunGame({"--headless", "--seconds", "30", "--data-dir",
                              (dir / "data").string(), "--input", (dir / "quit.txt").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(testsupport::SummaryOf(run.out)["frames"], 20);
}

}  // namespace
