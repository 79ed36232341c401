// The program run headless inside the test's process, from a command line as a user types it.
#include "tests/app/HeadlessRun.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/Summary.h"

namespace apptest {

app::Options ParseArgs(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"undead-avenue"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // These runs are not about ads: the network stays uninitialised and every game over goes
    // straight to its screen.
    argv.push_back("--no-ads");
    const app::ParseResult parsed =
        app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

nlohmann::json RunToSummary(const app::Options& options) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(options, out, err), 0) << err.str();
    return testsupport::SummaryOf(out.str());
}

nlohmann::json RunToSummary(const app::Options& options,
                            const std::function<void(engine::World&)>& sceneEdit) {
    const app::Options run = app::WithHeadlessLimit(options);
    app::GameSession session(run);
    session.EditScene(sceneEdit);
    std::ostringstream err;
    EXPECT_TRUE(session.Start(err)) << err.str();
    const double dt = 1.0 / run.fps;
    while (!session.Finished()) session.Step(dt);
    EXPECT_TRUE(session.FinishWrites(err)) << err.str();
    return session.Summary();
}

std::function<void(engine::World&)> BlockFirstStreet(float distance) {
    return [distance](engine::World& world) {
        // The start line stands at z -5004 and the first street runs down from it.
        constexpr float START_LINE_Z = -5004.0f;
        engine::GameObject* block = world.CreateGameObject("RoadBlock");
        block->tag = "House";
        block->transform()->SetPosition({1.0f, 0.0f, START_LINE_Z - distance});
        auto* box = block->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0.0f, 1.5f, 0.0f};
        box->size = {80.0f, 3.0f, 2.0f};
    };
}

}  // namespace apptest
