// Cost of the engine's frame: many updating components, many waiting routines, a scene reload.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Builds throwaway worlds and times whole calls to Frame() on them. Two small components supply
// the load: one does a single addition per update, the other runs endless routines, so nearly all
// the measured time is the engine's own dispatch. The first two benchmarks run one frame before
// the timed loop, and the reload benchmark loads its scene once, so first-time work stays out of
// the figures.
class Spinner : public ComponentOf<Spinner> {
  public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

class Waiter : public ComponentOf<Waiter> {
  public:
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            // All routines started on one Waiter share this counter, so with 10000 of them it
            // grows by 10000 a frame.
            ++ticks;
            co_await NextFrame{};
        }
    }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.world().CreateGameObject("o")->AddComponent<Spinner>();
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine engine;
    auto* w = engine.world().CreateGameObject("w")->AddComponent<Waiter>();
    const int n = static_cast<int>(state.range(0));
    // Every routine hangs on the same component, so the cost of updating many objects does not mix
    // with the cost of resuming.
    for (int i = 0; i < n; ++i) w->StartRoutine(w->Loop());
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SceneReload(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    engine.scenes().Register("Bench", [n](World& world) {
        // Street-like trees: a piece with a few children, each with a component.
        for (int i = 0; i < n / 5; ++i) {
            // Each piece makes five objects with a Spinner each, so n = 5000 gives 1000 pieces and
            // 5000 components. Keep n a multiple of 5, or the item count below overstates the
            // work.
            GameObject* piece = world.CreateGameObject("piece");
            piece->AddComponent<Spinner>();
            for (int k = 0; k < 4; ++k) piece->CreateChild("part")->AddComponent<Spinner>();
        }
    });
    engine.scenes().LoadNow(engine.world(), "Bench");
    for (auto _ : state) {
        // The frame is timed together with the request, so load work left to the frame is counted
        // too.
        engine.scenes().LoadScene("Bench");
        engine.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SceneReload)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main(), so a program that links this file must not have another.
BENCHMARK_MAIN();
