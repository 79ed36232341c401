// The bot on the real street: frames as unevenly spaced as a busy window's change nothing of how
// well it plays (read with the wrong frame's length, it dies on the first street's houses).
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "engine/Log.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// A window's frame lengths: mostly 60 a second, with late frames up to the 1/40 s cap and a
// few short ones after them.
constexpr std::array<double, 10> UNEVEN = {1 / 60.0, 1 / 60.0,  1 / 41.0, 1 / 90.0, 1 / 60.0,
                                           1 / 48.0, 1 / 144.0, 1 / 60.0, 1 / 40.0, 1 / 75.0};

json Play(const engine::testing::TempDir& dir, int seed, double seconds, bool uneven) {
    const std::string data = std::to_string(seed) + (uneven ? "-uneven" : "-even");
    app::Options options =
        apptest::ParseArgs({"--headless", "--autoplay", "--seed", std::to_string(seed),
                            "--data-dir", (dir.Path() / data).string()});
    options.seconds = seconds * 2;  // the loop below decides when to stop
    app::GameSession session(options);
    session.UseMemorySettings();
    std::string error;
    EXPECT_TRUE(session.Init(error)) << error;
    double t = 0.0;
    for (size_t frame = 0; t < seconds; ++frame) {
        const double dt = uneven ? UNEVEN[frame % UNEVEN.size()] : 1 / 60.0;
        session.Step(dt);
        t += dt;
    }
    return session.Summary();
}

TEST(BotPlayScenarioTest, AMinuteAtEvenOrUnevenFramesWithoutDying) {
    engine::Debug::Clear();
    const engine::testing::TempDir dir;
    for (const bool uneven : {false, true}) {
        SCOPED_TRACE(uneven ? "uneven" : "even");
        const json summary = Play(dir, 1, 60.0, uneven);
        EXPECT_EQ(summary["deaths"], json::array()) << summary.dump();
        // A minute takes the runner off the first street and into vehicles.
        EXPECT_GE(summary["streets"].size(), 2u);
        EXPECT_GE(summary["boardings"].size(), 2u);
    }
}

}  // namespace
