// Recording a session and playing it again: the recording alone gives the same run, frame for
// frame, and a replay that plays differently says from which frame.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/RunGame.h"
#include "tests/support/Summary.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// Gives each test its own temporary folder, where one run of the game writes a recording with its
// summary and a second run replays the pair through Verify. Most runs are separate processes, so
// the two share only the files they are given.
class ReplayTest : public ::testing::Test {
  protected:
    std::filesystem::path File(const std::string& name) const { return dir.Path() / name; }

    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // game process opens it. An existing file of that name is replaced.
        std::ofstream(File(name)) << text;
    }

    // Replays `recording` headless against `summary`; a separate, empty data folder proves the
    // file alone holds the session.
    testsupport::GameRun Verify(const std::string& recording, const std::string& summary,
                                std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--input",    File(recording).string(),
                                         "--verify",   File(summary).string(),
                                         "--data-dir", File("replay-data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunGame(args);
    }

    engine::testing::TempDir dir;
};

// Settings are stored by a first run, played and recorded by a second, and replayed by a third
// that points at another data folder. The stored values can reach the third only through the
// recording.
TEST_F(ReplayTest, ARecordedSessionWithStoredSettingsPlaysAgainFromItsFileAlone) {
    // A player's install with coins, a runner bought and the how-to-play card seen; the bot
    // plays, the script pauses and resumes through the window's focus and the pause key.
    const std::string data = File("player-data").string();
    ASSERT_EQ(testsupport::RunGame({"--settings", "--data-dir", data, "--set-int",
                                    "KORMI_COINS=900", "--set-int", "HIGHSCORE=55", "--set-string",
                                    "Odd#Key=text with # and \"quotes\""})
                  .exitCode,
              0);
    // Getting the focus back does not resume play, so the key at frame 470 is needed. Its count-in
    // of 108 frames ends near frame 578, which leaves more than 900 of the 1500 frames to play on
    // after the pause.
    Write("script.txt", "400 focus lost\n430 focus gained\n470 key pause\n");
    const testsupport::GameRun recorded = testsupport::RunGame(
        {"--headless", "--autoplay", "--seed", "5", "--frames", "1500", "--data-dir", data,
         "--input", File("script.txt").string(), "--record", File("session.input").string(),
         "--summary", File("session.summary").string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_EQ(json::parse(testsupport::ReadAll(File("session.summary"))),
              testsupport::SummaryOf(recorded.out));
    const std::string recording = testsupport::ReadAll(File("session.input"));
    EXPECT_NE(
        recording.find("setting [\"Odd\\u0023Key\",\"text with \\u0023 and \\\"quotes\\\"\"]"),
        std::string::npos);

    // Played again, and recorded again: the same file, line for line.
    const testsupport::GameRun replayed =
        Verify("session.input", "session.summary", {"--record", File("again.input").string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(testsupport::SummaryOf(replayed.out), testsupport::SummaryOf(recorded.out));
    // Comparing the whole text also catches an input or setting that was lost, doubled or moved
    // without changing the summary.
    EXPECT_EQ(testsupport::ReadAll(File("again.input")), recording);
    // A replay keeps its settings in memory: it wrote nothing where it was pointed.
    EXPECT_FALSE(std::filesystem::exists(File("replay-data") / "settings.db"));
}

// No bot option and no earlier input is given, so the title sits idle until the script's press at
// frame 1320, 22 seconds in at 60 frames a second.
TEST_F(ReplayTest, TheTitlesAttractRunAndThePressThatEndsItReplayAlike) {
    // The bot's run is the game's own doing: only the press that ends it is in the recording.
    Write("script.txt", "1320 pointer down 100 600\n1324 pointer up 100 600\n");
    const testsupport::GameRun recorded = testsupport::RunGame(
        {"--headless", "--frames", "1400", "--data-dir", File("data").string(), "--input",
         File("script.txt").string(), "--record", File("idle.input").string(), "--summary",
         File("idle.summary").string(), "--trace", File("idle.jsonl").string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string trace = testsupport::ReadAll(File("idle.jsonl"));
    // Both events must be in the trace, or the replay below would agree without any attract run
    // having been played and ended.
    ASSERT_NE(trace.find("attract:start"), std::string::npos);
    ASSERT_NE(trace.find("attract:end"), std::string::npos);
    const std::string recording = testsupport::ReadAll(File("idle.input"));
    // The replay starts the attract run by itself, so taps of the bot in the recording would be
    // played on top of the bot's own.
    EXPECT_EQ(recording.find(" tap\n"), std::string::npos);

    const testsupport::GameRun replayed = Verify("idle.input", "idle.summary");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
}

// The session is stepped inside the test because a headless run gives each frame the same length.
// Verify then replays it in a process of its own, which has only the recorded dt lines to learn
// the lengths from.
TEST_F(ReplayTest, UnevenFrameTimesOfAWindowAreRecordedAndReplayedExactly) {
    // The window's frames as they come: measured, uneven, capped at 1/40 s.
    const double times[] = {0.001, 0.025, 0.0171, 0.0163, 0.025, 0.0099, 0.0167, 0.0212};
    {
        // The inner block destroys the session before its files are read back and replayed.
        app::GameSession session(apptest::ParseArgs(
            {"--headless", "--autoplay", "--seed", "2", "--frames", "1200", "--data-dir",
             File("data").string(), "--record", File("window.input").string(), "--summary",
             File("window.summary").string()}));
        std::ostringstream err;
        ASSERT_TRUE(session.Start(err)) << err.str();
        // The eight times repeat in order from frame 1, so frame 2 lasts 0.025 s and frame 3 lasts
        // 0.0171 s, the two lines looked for below.
        for (size_t i = 0; !session.Finished(); ++i) session.Step(times[i % std::size(times)]);
        ASSERT_TRUE(session.FinishWrites(err)) << err.str();
    }
    const std::string recording = testsupport::ReadAll(File("window.input"));
    EXPECT_NE(recording.find("\n2 dt 0.025\n"), std::string::npos);
    EXPECT_NE(recording.find("\n3 dt 0.0171\n"), std::string::npos);

    const testsupport::GameRun replayed = Verify("window.input", "window.summary");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const json summary = testsupport::SummaryOf(replayed.out);
    // The eight times add up to 0.1322 s, and 150 rounds of them make 19.83 s, where 1200 frames
    // of 1/60 s would make 20.
    EXPECT_NE(summary["game_seconds"], 20.0);  // not the 1/60 s frames of a headless run
    EXPECT_EQ(summary, json::parse(testsupport::ReadAll(File("window.summary"))));
}

TEST_F(ReplayTest, AReplayThatPlaysDifferentlyNamesItsFirstDifferentFrame) {
    Write("script.txt", "30 ui StartGame\n100 tap\n160 tap\n220 tap\n");
    ASSERT_EQ(
        testsupport::RunGame(
            {"--headless", "--frames", "400", "--set-int", "KORMI_TUTORIAL_AUTO_DISPLAY=1",
             "--data-dir", File("data").string(), "--input", File("script.txt").string(),
             "--record", File("run.input").string(), "--summary", File("run.summary").string()})
            .exitCode,
        0);
    std::string recording = testsupport::ReadAll(File("run.input"));
    // The newlines on both sides match the whole line, so another frame number ending in 160
    // cannot be taken for it.
    const size_t tap = recording.find("\n160 tap\n");
    ASSERT_NE(tap, std::string::npos);
    // Both texts are nine characters long. Frame 175 still lies before the next tap at 220, so the
    // frames stay in order and only the time of this tap changes.
    recording.replace(tap, 9, "\n175 tap\n");
    Write("late.input", recording);

    const testsupport::GameRun late = Verify("late.input", "run.summary");
    EXPECT_EQ(late.exitCode, 1);
    // The first difference is at frame 160, where the tap is now missing, and not at 175, where it
    // arrives late.
    EXPECT_NE(late.err.find("plays differently from frame 160 on"), std::string::npos) << late.err;
}

TEST_F(ReplayTest, AProductSettingsFileARecordingNamesIsReadOnlyWhenTheReplayNamesItToo) {
    Write("config.json", R"({"initialCoins": 37, "leaderboardId": "board"})");
    ASSERT_EQ(testsupport::RunGame({"--headless", "--frames", "60", "--data-dir",
                                    File("data").string(), "--config", File("config.json").string(),
                                    "--record", File("run.input").string(), "--summary",
                                    File("run.summary").string()})
                  .exitCode,
              0);
    // The recording holds the fact that a config was used, not its contents, so a replay without
    // the option exits with 1 and the message says why.
    const testsupport::GameRun without = Verify("run.input", "run.summary");
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_NE(without.err.find("REPLAY: the session was played with --config"), std::string::npos)
        << without.err;
    EXPECT_EQ(
        Verify("run.input", "run.summary", {"--config", File("config.json").string()}).exitCode, 0);
}

TEST_F(ReplayTest, ABadOrCutShortRecordingIsAnErrorWithItsLine) {
    Write("script.txt", "30 ui StartGame\n100 tap\n");
    ASSERT_EQ(testsupport::RunGame({"--headless", "--frames", "200", "--data-dir",
                                    File("data").string(), "--input", File("script.txt").string(),
                                    "--record", File("run.input").string(), "--summary",
                                    File("run.summary").string()})
                  .exitCode,
              0);
    const std::string good = testsupport::ReadAll(File("run.input"));
    // Gives the 1-based line of the first place the text occurs: the newlines before it, plus one.
    // The text must occur in the recording, since the search result is used unchecked. Counting
    // spares the test from fixing how many header lines come first.
    const auto lineOf = [&](const std::string& text) {
        return std::count(good.begin(), good.begin() + static_cast<long>(good.find(text)), '\n') +
               1;
    };
    // Drops the closing line and whatever follows it, so the newlines left in the text give the
    // number of its last line, which the error is expected to name.
    const std::string cut = good.substr(0, good.rfind("200 end"));
    std::string badTap = good;
    // The seven characters of the good line are replaced without adding a newline, so the line
    // number found in the good text holds for this one too.
    badTap.replace(badTap.find("100 tap"), 7, "100 tap twice");
    std::string laterFormat = good;
    laterFormat.replace(laterFormat.find("recording 1"), 11, "recording 9");
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> extra;
        // In these cases 2 means the input or the options were refused, and 1 that the replay was
        // played but did not match its summary.
        int exitCode;
        std::string error;
    };
    // Only the case with --frames 150 gets as far as playing: the option stands in for the missing
    // end, and 150 frames then give another summary than the recorded 200.
    const Case cases[] = {
        {"cut short",
         cut,
         {},
         2,
         fmt::format("line {}: ", std::count(cut.begin(), cut.end(), '\n'))},
        {"cut short, but told how far", cut, {"--frames", "150"}, 1, "ends with another summary"},
        {"a bad line",
         badTap,
         {},
         2,
         fmt::format("line {}: 'tap' takes nothing", lineOf("100 tap"))},
        {"a later format", laterFormat, {}, 2, "from a later version of the game"},
        {"with the bot", good, {"--autoplay"}, 2, "leave out --autoplay"},
        {"a header in a plain script",
         "seed 4\n30 ui StartGame\n",
         {},
         2,
         "line 1: a header line in a file that is no recording"},
    };
    // Each case overwrites the same input file and is checked against the one good summary. The
    // checks do not stop the loop, so one failing case does not hide the rest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("case.input", c.text);
        const testsupport::GameRun run = Verify("case.input", "run.summary", c.extra);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

}  // namespace
