// A bot's headless runs: every boarding, death and ram reaches the trace's events and the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "player/PlayerController.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"

namespace {

using nlohmann::json;

// Plays the game headless with a trace file and holds the trace's events against the summary of
// the same run. Run writes the trace to a fixed path in the test's own folder and Events reads it
// back from there, so Run has to come first. One test lets the bot play until it has boarded and
// died, the other starts a runner that nobody steers.
class ContactTraceScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Debug::Clear(); }

    // The extra arguments follow the common ones. A second Run in one test would use the same data
    // folder and trace path as the first.
    json Run(std::vector<std::string> extra,
             const std::function<void(engine::World&)>& sceneEdit = nullptr) {
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(),
                                         "--trace", (dir / "trace.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const app::Options options = apptest::ParseArgs(args);
        return sceneEdit ? apptest::RunToSummary(options, sceneEdit)
                         : apptest::RunToSummary(options);
    }

    // Every event of the trace whose name begins with one of the prefixes, in order.
    std::vector<std::string> Events(const std::vector<std::string>& prefixes) {
        return testsupport::TraceEvents(testsupport::ReadTrace(dir / "trace.jsonl"), prefixes);
    }

    engine::testing::TempDir dir;
};

TEST_F(ContactTraceScenarioTest, ABotsDrivesDeathsAndRamsAgreeBetweenTraceAndSummary) {
    // The bot outlives a minute and a half; a house across the first street ends its runs.
    const json summary = Run({"--seconds", "90", "--autoplay", "--seed", "1", "--set-int",
                              "KORMI_TUTORIAL_AUTO_DISPLAY=1"},
                             apptest::BlockFirstStreet(170.0f));
    const json& boardings = summary["boardings"];
    const json& deaths = summary["deaths"];
    // Without at least one boarding and one death the loops below would compare nothing and still
    // pass.
    ASSERT_GE(boardings.size(), 1u) << summary.dump();
    ASSERT_GE(deaths.size(), 1u);
    EXPECT_EQ(deaths.size(), summary["game_count"].get<size_t>());

    std::vector<std::string> expected;
    for (const json& b : boardings) {
        const std::string kind = b["kind"];
        EXPECT_FLOAT_EQ(b["limit"].get<float>(), PlayerController::TimeLimit(kind)) << kind;
        expected.push_back("board:" + kind);
    }
    // Whole lists are compared, so a missing, extra or reordered boarding fails, not just a wrong
    // kind.
    EXPECT_EQ(Events({"board:"}), expected);

    expected.clear();
    const std::vector<std::string> causes = {"zombie", "house", "obstacle", "edge"};
    double last = 0.0;
    for (const json& d : deaths) {
        const std::string cause = d["cause"];
        EXPECT_NE(std::find(causes.begin(), causes.end(), cause), causes.end()) << cause;
        // Times must strictly increase from above zero, so one death recorded twice at the same
        // moment fails here.
        EXPECT_GT(d["t"].get<double>(), last);
        last = d["t"];
        expected.push_back("died:" + cause);
    }
    EXPECT_EQ(Events({"died:"}), expected);

    // From the frame of a death on, the trace names the cause as the card does, which tells a
    // drive into a house from a run into one.
    const std::map<std::string, std::string> names = {
        {"zombie", "ZOMBIE"}, {"obstacle", "OBSTACLE"}, {"edge", "EDGE"}};
    const std::vector<json> trace = testsupport::ReadTrace(dir / "trace.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(trace.front()["death_cause"].is_null());
    for (const json& line : trace) {
        for (const json& e : line["events"]) {
            const std::string event = e;
            // rfind at position 0 matches only a prefix, and substr(5) then drops the five
            // characters of "died:".
            if (event.rfind("died:", 0) != 0) continue;
            const std::string cause = event.substr(5);
            // A house is the one cause with two names: is_player on the same trace line picks
            // HOUSE for a runner on foot and VEHICLE_HOUSE otherwise. A cause outside the map
            // makes at() throw, which fails the test.
            const std::string named = cause != "house"    ? names.at(cause)
                                      : line["is_player"] ? "HOUSE"
                                                          : "VEHICLE_HOUSE";
            EXPECT_EQ(line["death_cause"], named) << "frame " << line["frame"];
        }
    }

    const std::vector<std::string> rams = Events({"ram:"});
    const auto count = [&](const std::string& e) {
        return std::count(rams.begin(), rams.end(), e);
    };
    EXPECT_EQ(summary["rams"]["zombie"].get<long>(), count("ram:zombie"));
    EXPECT_EQ(summary["rams"]["obstacle"].get<long>(), count("ram:obstacle"));

    // A drive ends by getting out or by a death in the vehicle, never twice.
    const std::vector<std::string> drives = Events({"board:", "unboard", "died:"});
    bool driving = false;
    for (const std::string& e : drives) {
        if (e == "unboard") {
            EXPECT_TRUE(driving) << "out of a vehicle never boarded";
        }
        // Only a boarding sets this; getting out and dying both clear it. So board, died, unboard
        // fails at the unboard, while board, unboard, died passes, the death being on foot.
        driving = e.rfind("board:", 0) == 0;
    }
}

TEST_F(ContactTraceScenarioTest, AnUnsteeredRunnerIsStoppedByTheStartBuildingAndTheSummarySaysHow) {
    // The script's only line starts the game; no tap follows, so the runner keeps to its own
    // drift.
    std::ofstream(dir / "input.txt") << "30 ui StartGame\n";
    const json summary = Run({"--seconds", "5", "--input", (dir / "input.txt").string(),
                              "--set-int", "KORMI_TUTORIAL_AUTO_DISPLAY=1"});
    // This has to stop the test on failure, because the lines below index the first death of a
    // const array, which is undefined when it is empty.
    ASSERT_EQ(summary["deaths"].size(), 1u);
    EXPECT_EQ(summary["deaths"][0]["cause"], "house");
    EXPECT_EQ(summary["deaths"][0]["run"], 0);
    EXPECT_EQ(summary["boardings"], json::array());
    EXPECT_EQ(summary["rams"], json({{"zombie", 0}, {"obstacle", 0}}));
    // Both prefixes in one list also fix the order: the death is traced before the change to
    // GameOver, and each occurs once.
    EXPECT_EQ(Events({"died:", "state:GameOver"}),
              (std::vector<std::string>{"died:house", "state:GameOver"}));
}

}  // namespace
