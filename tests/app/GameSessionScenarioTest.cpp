// Headless runs end to end: fresh data folder, product config, scripted UI, trace, --settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "content/sounds/SoundCache.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/backends/null/RecordingAudioDevice.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"

namespace {

using nlohmann::json;

class ScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::Clear();
        Write("config.json", R"({"initialCoins": 37, "leaderboardId": "board"})");
    }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }

    app::Options Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(),
                                         "--config", (dir / "config.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return apptest::ParseArgs(args);
    }

    engine::testing::TempDir dir;
};

TEST_F(ScenarioTest, AFreshFolderWaitsOnTheMenuWithTheConfiguredCoins) {
    const json summary = apptest::RunToSummary(Run({"--seconds", "5"}));
    EXPECT_EQ(summary["state"], "Prepare");
    EXPECT_EQ(summary["coins"], 37);
    EXPECT_EQ(summary["game_count"], 0);
    EXPECT_EQ(summary["score"], 0);
    EXPECT_EQ(summary["high_score"], 0);
    EXPECT_EQ(summary["frames"], 300);

    std::ostringstream out, err;
    EXPECT_EQ(app::GameSession::PrintSettings(Run({"--settings"}), out, err), 0);
    EXPECT_EQ(json::parse(out.str()), json({{"MusicPreference", 1}, {"SoundPreference", 1}}));
}

TEST_F(ScenarioTest, ScriptedUiStartsEndsAndRestartsARunAndTheTraceSaysSo) {
    // Ended two seconds in: an unsteered runner heads off the right edge 2.7 s after the start.
    Write("input.txt",
          "# start, die, restart\n30 ui StartGame\n150 ui EndGame\n400 ui RestartGame\n");
    // The how-to-play panel has been seen, so the start button starts play at once.
    const json summary = apptest::RunToSummary(
        Run({"--seconds", "8", "--input", (dir / "input.txt").string(), "--trace",
             (dir / "trace.jsonl").string(), "--set-int", "KORMI_TUTORIAL_AUTO_DISPLAY=1"}));
    EXPECT_EQ(summary["state"], "Playing");
    EXPECT_EQ(summary["game_count"], 1);

    const std::vector<json> trace = testsupport::ReadTrace(dir / "trace.jsonl");
    std::vector<std::string> events;
    int playingFrame = 0;
    for (const json& line : trace) {
        for (const auto& e : line["events"]) {
            // The streets a run begins and the analytics records have their own tests.
            const std::string text = e.get<std::string>();
            if (text.rfind("street:", 0) == 0 || text.rfind("analytics:", 0) == 0) continue;
            events.push_back(e.get<std::string>() + "@run" +
                             std::to_string(line["run"].get<int>()));
            if (e == "state:Playing" && playingFrame == 0) playingFrame = line["frame"];
        }
    }
    EXPECT_EQ(playingFrame, 30);
    // A fresh install's first run is a new best: reported, and the leaderboard opens on it.
    EXPECT_EQ(events,
              (std::vector<std::string>{"state:Playing@run0", "state:GameOver@run0", "capture@run0",
                                        "report:3:ok@run0", "leaderboard:show@run0", "restart@run1",
                                        "state:Playing@run1"}));
    EXPECT_EQ(trace.size(), 480u);
}

TEST_F(ScenarioTest, SetOptionsAreStoredBeforeTheSceneLoads) {
    const json summary = apptest::RunToSummary(
        Run({"--frames", "2", "--set-int", "KORMI_COINS=900", "--set-int", "HIGHSCORE=12"}));
    EXPECT_EQ(summary["coins"], 900);
    EXPECT_EQ(summary["high_score"], 12);

    std::ostringstream out, err;
    app::GameSession::PrintSettings(
        Run({"--settings", "--set-string", "RewardOfWatchTime=2024035,1"}), out, err);
    const json settings = json::parse(out.str());
    EXPECT_EQ(settings["KORMI_COINS"], 900);
    EXPECT_EQ(settings["RewardOfWatchTime"], "2024035,1");
}

TEST_F(ScenarioTest, AMissingInputFileIsAnError) {
    std::ostringstream out, err;
    EXPECT_EQ(
        app::RunHeadless(Run({"--frames", "1", "--input", (dir / "none.txt").string()}), out, err),
        1);
    EXPECT_NE(err.str().find("cannot read the input file"), std::string::npos);
}

// A window plays for hours with no trace and no summary: what those would report must not pile
// up meanwhile. A headless run keeps its summary's lists but, without a trace, no events.
TEST_F(ScenarioTest, WithoutATraceOrASummaryNothingPilesUpWithPlay) {
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        app::Options options = Run({"--autoplay"});
        options.headless = headless;
        app::GameSession session(options);
        session.UseMemorySettings();
        // The bot lives longer than this; a house across the first street ends its runs.
        session.EditScene(apptest::BlockFirstStreet(170.0f));
        std::string error;
        ASSERT_TRUE(session.Init(error)) << error;
        for (int frame = 0; frame < 1500; ++frame) session.Step(1.0 / 60.0);
        EXPECT_TRUE(session.pendingEvents().empty()) << session.pendingEvents().size();
        const json summary = session.Summary();
        EXPECT_EQ(summary["streets"].empty(), !headless) << summary["streets"].size();
        ASSERT_GT(summary["game_count"].get<int>(), 0) << "the bot should have ended a run";
        EXPECT_EQ(summary["deaths"].size(), headless ? summary["game_count"].get<size_t>() : 0u);
    }
}

// The sounds files in a data folder, by name.
std::vector<std::string> SoundFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(content::SoundCache::FILE_PREFIX)) names.push_back(name);
    }
    return names;
}

bool LoggedSoundsWarning() {
    for (const auto& line : engine::Debug::Lines()) {
        if (line.text.starts_with("SOUNDS:")) return true;
    }
    return false;
}

// A window keeps the sounds it made in its data folder and reads them at the next start; a
// damaged file is made again. Headless runs and a store in memory leave the folder alone.
TEST_F(ScenarioTest, OnlyAWindowWithStoredSettingsKeepsItsSounds) {
    const auto start = [&](bool headless, bool memory) {
        app::Options options = Run({"--frames", "1"});
        options.headless = headless;
        app::GameSession session(options);
        if (memory) session.UseMemorySettings();
        std::string error;
        EXPECT_TRUE(session.Init(error)) << error;
    };
    const std::filesystem::path data = dir / "data";
    start(true, false);
    start(false, true);
    EXPECT_TRUE(SoundFiles(data).empty());

    Write("data/sounds-0123456789abcdef.bin", "an older build's sounds");
    engine::Debug::Clear();
    start(false, false);
    const content::SoundCache cache(data);
    EXPECT_EQ(SoundFiles(data), std::vector{cache.File().filename().string()});
    EXPECT_FALSE(LoggedSoundsWarning());
    const std::optional<std::vector<content::ClipPtr>> saved = cache.Load();
    ASSERT_TRUE(saved.has_value());

    // A byte of the last tune changed: a warning, and the next start has whole sounds again.
    {
        std::fstream file(cache.File(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(-100, std::ios::end);
        file.put('\x7f');
    }
    start(false, false);
    EXPECT_TRUE(LoggedSoundsWarning());
    const std::optional<std::vector<content::ClipPtr>> mended = cache.Load();
    ASSERT_TRUE(mended.has_value());
    EXPECT_EQ(mended->back()->Samples(), saved->back()->Samples());

    // A start that finds whole sounds reads them and writes nothing.
    const auto written = std::filesystem::last_write_time(cache.File());
    engine::Debug::Clear();
    start(false, false);
    EXPECT_FALSE(LoggedSoundsWarning());
    EXPECT_EQ(std::filesystem::last_write_time(cache.File()), written);
}

// Hours of play must leave nothing behind but what the summary reports. The runners start a
// player's session, in which the animators and the silent sound device keep no notes of their
// calls (the scene's tests read those, so a bare session still keeps them).
TEST_F(ScenarioTest, APlayersSessionKeepsNoNotesOfAnimatorOrSoundCalls) {
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player ? "a player's session" : "a test's session");
        app::GameSession session(Run({"--autoplay"}));
        session.UseMemorySettings();
        session.EditScene(apptest::BlockFirstStreet(170.0f));
        if (player) session.KeepNoCallLogs();
        std::string error;
        ASSERT_TRUE(session.Init(error)) << error;
        for (int frame = 0; frame < 1500; ++frame) session.Step(1.0 / 60.0);
        ASSERT_GT(session.Summary()["game_count"].get<int>(), 0)
            << "the bot should have ended a run";
        size_t animatorCalls = 0;
        for (const auto& root : session.engine().world().roots()) {
            for (const engine::Animator* animator :
                 root->GetComponentsInChildren<engine::Animator>(true))
                animatorCalls += animator->calls().size();
        }
        ASSERT_NE(session.recordingAudio(), nullptr);
        const size_t soundCalls = session.recordingAudio()->Calls().size();
        if (player) {
            EXPECT_EQ(animatorCalls, 0u);
            EXPECT_EQ(soundCalls, 0u);
        } else {
            EXPECT_GT(animatorCalls, 0u);
            EXPECT_GT(soundCalls, 0u);
        }
    }
}

}  // namespace
