// What the street's content costs: reading the tuning, the environments and the models' extents
// once per program, and dressing the scene's pieces at every load.
#include <benchmark/benchmark.h>

#include "content/AssetPaths.h"
#include "content/StreetPieces.h"
#include "content/StreetScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

void BM_StreetContentLoad(benchmark::State& state) {
    for (auto _ : state) {
        content::StreetScene scene = content::StreetScene::Load(content::AssetPaths::Dir(), {});
        benchmark::DoNotOptimize(scene.environments.entries().data());
    }
    engine::Debug::Clear();
}
BENCHMARK(BM_StreetContentLoad)->Unit(benchmark::kMillisecond);

// The start piece and both corners, as every load of the scene dresses them.
void BM_DressStartAndCorners(benchmark::State& state) {
    const content::StreetScene scene = content::StreetScene::Load(content::AssetPaths::Dir(), {});
    const content::StreetPieces pieces(scene.tuning);
    const auto& facades = scene.environments.Default().houseModels;
    for (auto _ : state) {
        auto start = engine::GameObject::CreateTemplate("VerticalFirstLand");
        auto junction = engine::GameObject::CreateTemplate("HorizontalFirstLand");
        auto diagonal = engine::GameObject::CreateTemplate("VerticalDiagonalLand");
        pieces.DressVerticalFirstLand(start.get(), facades);
        pieces.DressHorizontalFirstLand(junction.get(), facades);
        pieces.DressVerticalDiagonalLand(diagonal.get(), facades);
        benchmark::DoNotOptimize(diagonal.get());
    }
}
BENCHMARK(BM_DressStartAndCorners)->Unit(benchmark::kMicrosecond);

}  // namespace
