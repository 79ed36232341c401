// What synthesizing the game's sounds at start-up costs: all of them together, and each on its own.
#include <benchmark/benchmark.h>

#include "content/sounds/SoundRecipes.h"

namespace content {
namespace {

// What the program does at start-up: the twelve named sounds, then the environments' tunes.
// The tunes render on worker threads, so wall time is what counts.
void BM_SoundsAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto named = SoundRecipes::MakeAll();
        auto tunes = SoundRecipes::MakeEnvironmentTunes();
        benchmark::DoNotOptimize(named);
        benchmark::DoNotOptimize(tunes);
    }
}
BENCHMARK(BM_SoundsAtStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwelveNamedSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundRecipes::MakeAll());
}
BENCHMARK(BM_TwelveNamedSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnvironmentTunes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundRecipes::MakeEnvironmentTunes());
}
BENCHMARK(BM_EnvironmentTunes)->Unit(benchmark::kMillisecond)->UseRealTime();

// One sound at a time on one thread, to see which recipe is the long pole.
void BM_OneSound(benchmark::State& state, std::string_view name) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundRecipes::Make(name));
}
BENCHMARK_CAPTURE(BM_OneSound, menuMusic, "menuMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSound, ingameMusic, "ingameMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSound, crash, "crash")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSound, gameOver, "gameOver")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSound, rewarded, "rewarded")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneSound, unlock, "unlock")->Unit(benchmark::kMillisecond);

void BM_OneEnvironmentTune(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SoundRecipes::MakeEnvironmentTune(index));
}
BENCHMARK(BM_OneEnvironmentTune)
    ->DenseRange(0, SoundRecipes::ENVIRONMENT_TUNE_COUNT - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace content
