// The title's attract mode as a player meets it: the title left alone for 20 s lets the bot play
// behind "TAP TO PLAY"; the first input brings the title back, and nothing of the player's changed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AttractMode.h"
#include "app/GameSession.h"
#include "engine/GameObject.h"
#include "game/GameManager.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"

namespace {

using nlohmann::json;

constexpr int IDLE_FRAMES = 20 * 60;

class AttractModeTest : public ::testing::Test {
  protected:
    // A player's install: coins, a best score and the how-to-play card already seen.
    void SetUp() override {
        data = dir.Path() / "data";
        settingsBefore = Settings({"--set-int", "KORMI_COINS=250", "--set-int", "HIGHSCORE=1234",
                                   "--set-int", "KORMI_TUTORIAL_AUTO_DISPLAY=1"});
        // A first start stores the sound switches; from then on the file is what it is.
        apptest::RunToSummary(
            apptest::ParseArgs({"--headless", "--frames", "10", "--data-dir", data.string()}));
        settingsBefore = Settings({});
        fileBefore = testsupport::ReadAll(data / "settings.db");
        ASSERT_FALSE(fileBefore.empty());
    }

    std::string Settings(std::vector<std::string> sets) {
        std::vector<std::string> args = {"--settings", "--data-dir", data.string()};
        args.insert(args.end(), sets.begin(), sets.end());
        std::ostringstream out, err;
        EXPECT_EQ(app::GameSession::PrintSettings(apptest::ParseArgs(args), out, err), 0);
        return out.str();
    }

    struct Run {
        json summary;
        std::vector<json> trace;  // trace[f - 1] is frame f
        const json& Frame(int f) const { return trace.at(static_cast<size_t>(f - 1)); }
        bool Has(int f, const std::string& event) const {
            const json& events = Frame(f)["events"];
            return std::find(events.begin(), events.end(), event) != events.end();
        }
        // The frames with an event that begins with `prefix`.
        std::vector<int> FramesWith(const std::string& prefix) const {
            std::vector<int> frames;
            for (const json& line : trace) {
                for (const json& e : line["events"]) {
                    if (e.get<std::string>().rfind(prefix, 0) == 0) {
                        frames.push_back(line["frame"].get<int>());
                        break;
                    }
                }
            }
            return frames;
        }
    };

    Run Play(const std::string& script, int frames) {
        std::ofstream(dir.Path() / "input.txt") << script;
        Run run;
        run.summary = apptest::RunToSummary(
            apptest::ParseArgs({"--headless", "--frames", std::to_string(frames), "--data-dir",
                                data.string(), "--input", (dir.Path() / "input.txt").string(),
                                "--trace", (dir.Path() / "trace.jsonl").string()}));
        run.trace = testsupport::ReadTrace(dir.Path() / "trace.jsonl");
        return run;
    }

    void ExpectNothingOfThePlayersChanged(const Run& run) {
        EXPECT_EQ(run.summary["coins"], 250);
        EXPECT_EQ(run.summary["high_score"], 1234);
        EXPECT_EQ(run.summary["game_count"], 0);
        EXPECT_EQ(Settings({}), settingsBefore);
        EXPECT_TRUE(testsupport::ReadAll(data / "settings.db") == fileBefore)
            << "the settings file changed";
    }

    engine::testing::TempDir dir;
    std::filesystem::path data;
    std::string settingsBefore;
    std::string fileBefore;
};

TEST_F(AttractModeTest, TwentySecondsAloneOnTheTitleLetTheBotPlayUntilATapBringsTheTitleBack) {
    // Five seconds into the bot's run, well before any bot is likely to lose it.
    const int tap = IDLE_FRAMES + 300;
    const Run run = Play(fmt::format("{} tap\n", tap), tap + 100);

    EXPECT_EQ(run.FramesWith("attract:start"), std::vector<int>{IDLE_FRAMES + 1});
    // Counted from the first frame the title shows.
    EXPECT_NEAR(run.Frame(IDLE_FRAMES + 1)["t"].get<double>(), 20.0, 2.0 / 60.0);
    EXPECT_FALSE(run.Frame(IDLE_FRAMES)["attract"].get<bool>());
    // The bot presses PLAY as a person would and plays: it steers and earns.
    const std::vector<int> started = run.FramesWith("state:Playing");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_LT(started[0], IDLE_FRAMES + 120);
    EXPECT_GT(run.FramesWith("tap").size(), 3u);
    EXPECT_GT(run.Frame(tap - 1)["score"].get<int>(), 0);
    EXPECT_EQ(run.Frame(tap - 1)["state"], "Playing");

    // The tap ends it in its own frame and steers nothing; the title is built again.
    EXPECT_TRUE(run.Has(tap, "attract:end"));
    EXPECT_FALSE(run.Has(tap, "tap"));
    EXPECT_TRUE(run.Has(tap, "restart"));
    for (int f = tap + 1; f <= tap + 100; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(run.Frame(f)["state"], "Prepare");
        ASSERT_FALSE(run.Frame(f)["attract"].get<bool>());
    }
    // No analytics event of the bot's run counts as the player's.
    for (int f = IDLE_FRAMES + 1; f <= tap; ++f) {
        for (const json& e : run.Frame(f)["events"])
            ASSERT_NE(e.get<std::string>().rfind("analytics:", 0), 0u) << f << " " << e;
    }
    EXPECT_EQ(run.summary["state"], "Prepare");
    EXPECT_EQ(run.summary["score"], 0);
    ExpectNothingOfThePlayersChanged(run);
}

TEST_F(AttractModeTest, EveryKindOfInputEndsItAndIsHeldBackFromTheGame) {
    // The pause button's place in the header, so a press that got through would pause the run.
    const int at = IDLE_FRAMES + 300;
    const std::string presses[] = {
        "tap",       "key space",           "key enter",           "key escape",
        "key pause", "pointer down 270 37", "pointer move 100 100"};
    for (const std::string& press : presses) {
        SCOPED_TRACE(press);
        const Run run =
            Play(fmt::format("{} {}\n{} pointer up 270 37\n", at, press, at + 3), at + 60);
        ASSERT_EQ(run.FramesWith("attract:start"), std::vector<int>{IDLE_FRAMES + 1});
        EXPECT_EQ(run.FramesWith("attract:end"), std::vector<int>{at});
        EXPECT_FALSE(run.Has(at, "tap"));
        EXPECT_TRUE(run.FramesWith("state:Paused").empty());
        EXPECT_TRUE(run.FramesWith("state:Playing").size() == 1u);
        EXPECT_EQ(run.Frame(at + 60)["state"], "Prepare");
        EXPECT_EQ(run.Frame(at + 60)["ui_visible"], run.Frame(IDLE_FRAMES)["ui_visible"]);
        ExpectNothingOfThePlayersChanged(run);
    }
}

TEST_F(AttractModeTest, InputOnTheTitleOrAnOpenPanelKeepsTheBotAway) {
    // A key on the title starts the wait again: 20 s from the frame after it.
    const Run moved = Play("900 key right\n", 900 + IDLE_FRAMES + 10);
    EXPECT_EQ(moved.FramesWith("attract:start"), std::vector<int>{900 + IDLE_FRAMES});

    // A panel over the title is someone using the menu, however long it stays open.
    const Run settings = Play("30 ui ShowSettingsUI\n", 3 * IDLE_FRAMES);
    EXPECT_TRUE(settings.FramesWith("attract:").empty());
    EXPECT_EQ(settings.summary["state"], "Prepare");
}

TEST_F(AttractModeTest, TheEndOfTheBotsRunBringsTheTitleBackWithNothingCounted) {
    app::GameSession session(
        apptest::ParseArgs({"--headless", "--frames", "4000", "--data-dir", data.string(),
                            "--trace", (dir.Path() / "trace.jsonl").string()}));
    std::ostringstream err;
    ASSERT_TRUE(session.Start(err)) << err.str();
    const double dt = 1.0 / 60.0;
    while (!session.attract().playing() && !session.Finished()) session.Step(dt);
    ASSERT_TRUE(session.attract().playing());
    while (GameManager::Instance()->GameState() != GameState::Playing) session.Step(dt);
    for (int i = 0; i < 120; ++i) session.Step(dt);
    // The overlay is up over the run.
    ASSERT_FALSE(session.engine().world().Find(app::AttractMode::OVERLAY_NAME) == nullptr);

    // However the run ends (the bot may outlive any wait), its game over is the bot's.
    GameManager::Instance()->GameOver();
    ASSERT_EQ(GameManager::GameCount(), 1);
    session.Step(dt);
    EXPECT_FALSE(session.attract().playing());
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Prepare);
    EXPECT_EQ(GameManager::GameCount(), 0);
    EXPECT_EQ(session.engine().world().Find(app::AttractMode::OVERLAY_NAME), nullptr);
    // No interstitial, capture, score report or game-over screen follows.
    for (int i = 0; i < 120; ++i) session.Step(dt);
    ASSERT_TRUE(session.FinishWrites(err)) << err.str();
    const json summary = session.Summary();
    EXPECT_EQ(summary["game_count"], 0);
    EXPECT_EQ(summary["coins"], 250);
    const std::vector<json> trace = testsupport::ReadTrace(dir.Path() / "trace.jsonl");
    EXPECT_EQ(testsupport::TraceEvents(trace, {"capture", "report:", "ad:", "leaderboard:"}),
              std::vector<std::string>{});
    EXPECT_EQ(Settings({}), settingsBefore);
}

}  // namespace
