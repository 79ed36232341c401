// The built program as a user runs it: half a minute of the bot on a fresh install gives the
// summary kept beside this file, field for field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunGame.h"
#include "tests/support/Summary.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// Beside this source file, so the check reads the committed copy from any build folder.
const std::filesystem::path GOLDEN =
    std::filesystem::path(__FILE__).parent_path() / "golden" / "autoplay-seed3-30s.json";

const char* const UPDATE_VARIABLE = "UA_UPDATE_GOLDEN";

TEST(AutoplayGoldenTest, ThirtySecondsOfTheBotOnSeedThreeGiveTheKeptSummary) {
    const engine::testing::TempDir data;
    const testsupport::GameRun run =
        testsupport::RunGame({"--headless", "--seed", "3", "--seconds", "30", "--autoplay",
                              "--data-dir", data.Path().string(), "--no-ads"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json summary = testsupport::SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object());

    if (const char* update = std::getenv(UPDATE_VARIABLE); update && *update) {
        std::ofstream(GOLDEN) << summary.dump(2) << "\n";
        GTEST_SKIP() << "wrote " << GOLDEN << "; review it with git diff before committing";
    }

    std::ifstream in(GOLDEN);
    ASSERT_TRUE(in) << "no golden summary at " << GOLDEN;
    const json golden = json::parse(in);
    EXPECT_EQ(summary, golden)
        << "the run differs from the kept summary (a JSON patch from the kept one to this run):\n"
        << json::diff(golden, summary).dump(2) << "\n"
        << "If the game was meant to change, write this run's summary over the kept one and "
           "review the difference (from the build folder):\n  "
        << UPDATE_VARIABLE << "=1 ./ua_tests --gtest_filter='AutoplayGoldenTest.*'\n"
        << "  git diff " << GOLDEN.string();
}

}  // namespace
