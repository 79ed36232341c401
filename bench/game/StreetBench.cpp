// What the street costs while it is walked: recycling one wall pair (strip, move, dress), building
// the frame the renderer is given, and a frame of a walk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/RenderStack.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/backends/null/NullRenderDevice.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"

namespace {

// The scene "Main" with its first street built, waiting on the menu.
std::unique_ptr<app::GameSession> BuiltStreet() {
    app::Options options;
    options.headless = true;
    auto session = std::make_unique<app::GameSession>(options);
    session->UseMemorySettings();
    std::string error;
    if (!session->Init(error)) return nullptr;
    session->Step(1.0 / 60.0);
    return session;
}

// The recycler's work when a pair falls behind: the four houses, zombie, wreck and perhaps the
// vehicle of each of two segments given back, both moved, dressed with new ones.
void BM_RecycleWallPair(benchmark::State& state) {
    auto session = BuiltStreet();
    GameManager* manager = GameManager::Instance();
    if (!session || !manager || manager->listLeftWall.empty()) {
        state.SkipWithError("the scene has no street");
        return;
    }
    for (auto _ : state) {
        manager->MoveZ_WallToObj();
        benchmark::DoNotOptimize(manager->nextLeftWallPosition);
    }
}
BENCHMARK(BM_RecycleWallPair)->Unit(benchmark::kMicrosecond);

// The render phase of a headless frame on its own: the street and the menu turned into cameras,
// mesh instances and UI items, and kept by the null device.
void BM_BuildHeadlessFrame(benchmark::State& state) {
    auto session = BuiltStreet();
    if (!session || !session->nullRender()) {
        state.SkipWithError("the session did not start on a null device");
        return;
    }
    for (auto _ : state) {
        session->render().renderer().Render();
        benchmark::DoNotOptimize(session->nullRender()->LastStats());
    }
    const engine::RenderStats stats = session->nullRender()->LastStats();
    state.counters["instances"] = stats.instancesDrawn;
    state.counters["ui_items"] = stats.uiItems;
}
BENCHMARK(BM_BuildHeadlessFrame)->Unit(benchmark::kMicrosecond);

// A whole headless frame while the player and camera walk down the street at 20 units/s, the
// recyclers moving pieces ahead on their half-second passes.
void BM_WalkFrame(benchmark::State& state) {
    auto session = BuiltStreet();
    GameManager* manager = GameManager::Instance();
    engine::Camera* camera = engine::Camera::main();
    if (!session || !manager || !camera || manager->listLeftWall.empty()) {
        state.SkipWithError("the scene has no street");
        return;
    }
    manager->downStreetLength = 1.0e9f;
    engine::Transform* player = manager->playerController->transform();
    const engine::Vector3 offset = camera->transform()->position() - player->position();
    engine::Vector3 at = player->position();
    for (auto _ : state) {
        at.z -= 20.0f / 60.0f;
        // Carried above the road so that nothing on it ends the walk.
        player->SetPosition({at.x, 40.0f, at.z});
        camera->transform()->SetPosition(at + offset);
        session->Step(1.0 / 60.0);
    }
    engine::Debug::Clear();
}
BENCHMARK(BM_WalkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
