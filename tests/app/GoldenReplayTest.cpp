// The kept replays under tests/replays: recorded bot runs through every kind of street and turn.
// A change to how the game plays shows up here as a replay that plays differently from a frame on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace {

// Derived from this source file's own path: two steps up from tests/app/GoldenReplayTest.cpp is
// tests, so the result is tests/replays in the source tree. An update therefore rewrites the kept
// files themselves, where git diff sees them.
const std::filesystem::path REPLAYS =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "replays";

const char* const UPDATE_VARIABLE = "UA_UPDATE_GOLDEN";

// Gives the file stems that become the test parameters, so a new .input file needs no code here,
// only a .summary of the same stem beside it. A missing replays folder throws, since no error code
// is passed.
std::vector<std::string> KeptReplays() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(REPLAYS)) {
        if (entry.path().extension() == ".input") names.push_back(entry.path().stem().string());
    }
    // A directory is listed in no fixed order; sorting keeps the order of the tests the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReplayTest, PlaysAsItWasRecorded) {
    const std::filesystem::path input = REPLAYS / (GetParam() + ".input");
    const std::filesystem::path summary = REPLAYS / (GetParam() + ".summary");
    const engine::testing::TempDir data;

    // A variable that is set but empty counts as unset, so the test then verifies as usual.
    if (const char* update = std::getenv(UPDATE_VARIABLE); update && *update) {
        // The same input played by the game as it is now: new checks and a new summary.
        const std::filesystem::path again = data.Path() / "again.input";
        // The run reads the kept input while it records, so the new recording goes to the
        // temporary folder and replaces the old one only after a zero exit.
        const testsupport::GameRun run = testsupport::RunGame(
            {"--headless", "--input", input.string(), "--record", again.string(), "--summary",
             summary.string(), "--data-dir", data.Path().string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::filesystem::copy_file(again, input, std::filesystem::copy_options::overwrite_existing);
        // Skipping reports an update as neither passed nor failed, because nothing was verified.
        GTEST_SKIP() << "recorded " << input << " again; review it with git diff before committing";
    }

    const testsupport::GameRun run =
        testsupport::RunGame({"--input", input.string(), "--verify", summary.string(), "--data-dir",
                              data.Path().string()});
    // On failure the program's errors are shown from its replay message on, or in full when that
    // message is absent.
    EXPECT_EQ(run.exitCode, 0)
        << run.err.substr(run.err.find("undead-avenue: the replay") == std::string::npos
                              ? 0
                              : run.err.find("undead-avenue: the replay"))
        << "\nIf the game was meant to play differently, record the kept replays again and "
           "review the difference (from the build folder):\n  "
        << UPDATE_VARIABLE << "=1 ./ua_tests --gtest_filter='Kept/GoldenReplayTest.*'\n"
        << "  git diff " << REPLAYS.string();
}

INSTANTIATE_TEST_SUITE_P(Kept, GoldenReplayTest, ::testing::ValuesIn(KeptReplays()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so left-turn would become left_turn. Two files
                             // that differ only in that character would clash.
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
