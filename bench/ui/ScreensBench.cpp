// What the game's own screens cost: building them at each scene load, drawing and hit-testing them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "content/UiLayout.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "ui/UIManager.h"

namespace {

constexpr double DT = 1.0 / 60.0;

// Every scene load builds the screens anew from the parsed file.
void BM_BuildScreens(benchmark::State& state) {
    const content::UiLayout layout = content::UiLayout::Load(content::UiLayout::DefaultFile());
    engine::Engine engine;
    for (auto _ : state) {
        engine.world().BeginLoading();
        benchmark::DoNotOptimize(layout.Build(engine.world()));
        engine.world().EndLoading();
        engine.world().UnloadScene();
    }
}
BENCHMARK(BM_BuildScreens)->Unit(benchmark::kMicrosecond);

// The program on its game-over screen: the fullest screen, with the share card and every button.
std::unique_ptr<app::GameSession> OnTheGameOverScreen() {
    app::Options options;
    options.headless = true;
    auto session = std::make_unique<app::GameSession>(options);
    session->UseSettingsStore(std::make_unique<engine::MemorySettingsStore>(
        std::vector<engine::SettingsEntry>{{UIManager::TUTORIAL_AUTO_DISPLAY_PPK, 1}}));
    std::string error;
    if (!session->Init(error)) return nullptr;
    session->Step(DT);
    session->RunUiOperation("StartGame");
    session->Step(DT);
    session->RunUiOperation("EndGame");
    for (int i = 0; i < 60; ++i) session->Step(DT);
    engine::Debug::Clear();
    return session;
}

// What the renderer asks of the UI every frame.
void BM_GameOverScreenDrawList(benchmark::State& state) {
    auto session = OnTheGameOverScreen();
    engine::UiDrawList list;
    for (auto _ : state) {
        list.items.clear();
        session->ui().BuildDrawList(list, 540, 960);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_GameOverScreenDrawList)->Unit(benchmark::kMicrosecond);

// Every pointer event lays the screens out again to find what is under it.
void BM_GameOverScreenHitTest(benchmark::State& state) {
    auto session = OnTheGameOverScreen();
    for (auto _ : state) benchmark::DoNotOptimize(session->ui().Raycast(270.0f, 745.0f));
}
BENCHMARK(BM_GameOverScreenHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
