// What a program start and a restart of the scene "Main" cost, up to the frame that plays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/Log.h"
#include "game/GameManager.h"

namespace {

std::unique_ptr<app::GameSession> StartedSession() {
    app::Options options;
    options.headless = true;
    auto session = std::make_unique<app::GameSession>(options);
    session->UseMemorySettings();
    std::string error;
    if (!session->Init(error)) return nullptr;
    return session;
}

// Includes making the sounds and reading the product and character files.
void BM_ProgramStart(benchmark::State& state) {
    for (auto _ : state) {
        auto session = StartedSession();
        session->Step(1.0 / 60.0);
        benchmark::DoNotOptimize(GameManager::Instance());
    }
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond);

// Game over, restart with no delay, and the frames until the new run plays.
void BM_RestartIntoPlay(benchmark::State& state) {
    auto session = StartedSession();
    session->Step(1.0 / 60.0);
    for (auto _ : state) {
        GameManager::Instance()->StartGame();
        GameManager::Instance()->GameOver();
        GameManager::Instance()->RestartGame(0.0f);
        while (GameManager::Instance()->GameState() != GameState::Playing)
            session->Step(1.0 / 60.0);
    }
    engine::Debug::Clear();
}
BENCHMARK(BM_RestartIntoPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
