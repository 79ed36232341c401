// The carousel through the headless runner as the command line runs it: a scripted drag, a buy
// and a selection, with the trace, the summary and the stored settings that follow.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"

namespace {

using nlohmann::json;

class CarouselScenarioTest : public ::testing::Test {
  protected:
    std::vector<std::string> Args(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    json Settings() {
        std::ostringstream out, err;
        EXPECT_EQ(
            app::GameSession::PrintSettings(apptest::ParseArgs(Args({"--settings"})), out, err), 0);
        return json::parse(out.str());
    }

    engine::testing::TempDir dir;
};

TEST_F(CarouselScenarioTest, AScriptDragsToTheCowboyBuysHimAndSelectsHimForTheNextRun) {
    // 2.5 units of drag to the left (40 px a frame move the row 1 unit): the cowboy, 3 units to
    // the runner's right, ends nearest the centre and snaps there.
    std::ofstream(dir / "input.txt") << "30 ui ShowCharacterSelectionScene\n"
                                        "40 pointer down 400 350\n"
                                        "41 pointer move 380 350\n"
                                        "42 pointer move 360 350\n"
                                        "43 pointer move 340 350\n"
                                        "44 pointer move 320 350\n"
                                        "45 pointer move 300 350\n"
                                        "46 pointer up 300 350\n"
                                        "80 key enter\n"
                                        "100 key enter\n";
    const json summary = apptest::RunToSummary(apptest::ParseArgs(
        Args({"--frames", "130", "--set-int", "KORMI_COINS=130", "--set-int",
              "KORMI_TUTORIAL_AUTO_DISPLAY=1", "--input", (dir / "input.txt").string(), "--trace",
              (dir / "trace.jsonl").string()})));
    EXPECT_EQ(summary["coins"], 30) << "the cowboy costs 100";
    EXPECT_EQ(summary["state"], "Prepare");

    const std::vector<json> trace = testsupport::ReadTrace(dir / "trace.jsonl");
    ASSERT_EQ(trace.size(), 130u);
    auto at = [&](int frame) { return trace.at(static_cast<size_t>(frame - 1)); };
    EXPECT_TRUE(at(29)["carousel"].is_null());
    const json opened = at(31)["carousel"];
    ASSERT_TRUE(opened.is_object());
    EXPECT_EQ(opened["index"], 0);
    EXPECT_FLOAT_EQ(opened["scale"].get<float>(), 1.5f);
    EXPECT_EQ(at(45)["carousel"]["index"], 0) << "the centre changes at the release";
    // Snapped by the release's 0.3 s, full size at the centre, and turning.
    const json snapped = at(70)["carousel"];
    EXPECT_EQ(snapped["index"], 1);
    EXPECT_NEAR(snapped["x"].get<double>(), opened["x"].get<double>(), 1e-4);
    EXPECT_NEAR(snapped["scale"].get<double>(), 1.5, 1e-4);
    EXPECT_NE(at(79)["carousel"]["yaw"], snapped["yaw"]);
    // The second Enter selects: the game scene is built again, without the carousel.
    EXPECT_EQ(at(101)["run"], 1);
    EXPECT_TRUE(at(101)["carousel"].is_null());

    const json stored = Settings();
    EXPECT_EQ(stored["KORMI_COINS"], 30);
    EXPECT_EQ(stored["Cowboy"], 1);
    EXPECT_EQ(stored["KORMI_CURRENT_HUMAN"], 1);
}

}  // namespace
