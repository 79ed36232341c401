// Frame time of the real renderer offscreen at 540x960: the game's own scene in play, the street
// scene, a crowded one, with blur.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/backends/desktop/SdlGlBackend.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"
#include "examples/street_scene.h"

namespace {

using namespace engine;

// One offscreen window for every benchmark here: making a GL context costs more than a frame.
SdlGlBackend* Backend() {
    static std::unique_ptr<SdlGlBackend> backend = [] {
        auto b = std::make_unique<SdlGlBackend>();
        WindowOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        if (!b->Open(options)) b.reset();
        return b;
    }();
    return backend.get();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each frame moves the camera a little down the street, as a run does, and includes glFinish so
// the figure is what the GPU (llvmpipe's threads) really spent.
void RunFrames(benchmark::State& state, const examples::StreetSceneOptions& options, bool blur,
               bool withUi) {
    SdlGlBackend* backend = Backend();
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 context (SDL offscreen driver on Mesa llvmpipe)");
        return;
    }
    MaterialTable materials;
    ModelLibrary models(&materials);
    RenderFrame frame;
    examples::BuildStreetScene(frame, models, materials, options);
    frame.cameras[0].blur = blur;
    if (withUi) {
        frame.ui.AddQuad({20, 20, 220, 64}, {0.0f, 0.0f, 0.0f, 0.5f}).cornerRadius = 16.0f;
        frame.ui.AddText("1234", {20, 20, 220, 64}, 40.0f, glm::vec4(1.0f), TextAlign::Center)
            .bold = true;
        frame.ui.AddText("x 56", {380, 20, 140, 64}, 32.0f, {1.0f, 0.85f, 0.2f, 1.0f},
                         TextAlign::Right);
    }
    const float startZ = frame.cameras[0].position.z;
    std::vector<double> ms;
    ms.reserve(4096);
    int frameIndex = 0;
    for (auto _ : state) {
        frame.cameras[0].position.z = startZ - 0.33f * static_cast<float>(frameIndex++ % 60);
        const auto t0 = std::chrono::steady_clock::now();
        backend->Render(frame);
        backend->Finish();
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    const RenderStats stats = backend->LastStats();
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = static_cast<double>(frame.instances.size());
    state.counters["drawn"] = stats.instancesDrawn;
    state.counters["boxes"] = stats.boxesDrawn;
}

// The scene "Main" as the bot plays it, drawn each frame with its HUD: a session's whole step,
// of which the game's own part is a small fraction. The first 600 frames (menu, the start of the
// run) are left out.
void BM_RenderGameScene(benchmark::State& state) {
    SdlGlBackend* backend = Backend();
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 context (SDL offscreen driver on Mesa llvmpipe)");
        return;
    }
    app::Options options;
    options.headless = true;
    options.render = true;
    options.autoplay = true;
    app::GameSession session(options);
    session.UseMemorySettings();
    session.UseRenderDevice(backend);
    std::string error;
    if (!session.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 600; ++i) session.Step(1.0 / 60.0);
    backend->Finish();
    std::vector<double> ms;
    ms.reserve(4096);
    const double cpu0 = ProcessCpuSeconds();
    int texts = 0;
    std::vector<double> drawCalls;
    drawCalls.reserve(4096);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        session.Step(1.0 / 60.0);
        backend->Finish();
        const auto t1 = std::chrono::steady_clock::now();
        texts += backend->LastStats().textsRasterized;
        drawCalls.push_back(backend->LastStats().drawCalls);
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    const RenderStats stats = backend->LastStats();
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    // Every thread of the process, llvmpipe's included: what two cores have to give a frame.
    state.counters["cpu_ms"] =
        (ProcessCpuSeconds() - cpu0) * 1000.0 / static_cast<double>(std::max<size_t>(ms.size(), 1));
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["draw_calls_median"] = Percentile(drawCalls, 0.5);
    state.counters["draw_calls_max"] = Percentile(drawCalls, 1.0);
    state.counters["boxes"] = stats.boxesDrawn;
    state.counters["texts_rasterized"] = texts;
}

void BM_RenderStreetScene(benchmark::State& state) {
    RunFrames(state, {}, false, true);
}

// About 600 objects and 4,000 boxes: more figures than a run ever has at once.
void BM_RenderCrowdedStreet(benchmark::State& state) {
    examples::StreetSceneOptions options;
    options.walkers = 480;
    options.cars = 40;
    options.coins = 40;
    RunFrames(state, options, false, true);
}

void BM_RenderStreetSceneBlurred(benchmark::State& state) {
    RunFrames(state, {}, true, true);
}

// The game-over capture: the main camera into a 540x960 picture, read back to the CPU.
void BM_CaptureCameraPicture(benchmark::State& state) {
    SdlGlBackend* backend = Backend();
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 context (SDL offscreen driver on Mesa llvmpipe)");
        return;
    }
    MaterialTable materials;
    ModelLibrary models(&materials);
    RenderFrame frame;
    examples::BuildStreetScene(frame, models, materials);
    for (auto _ : state) {
        Picture picture = backend->RenderCameraToImage(frame, frame.cameras[0], 540, 960);
        benchmark::DoNotOptimize(picture.Data());
    }
}

BENCHMARK(BM_RenderGameScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_RenderStreetScene)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderCrowdedStreet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderStreetSceneBlurred)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_CaptureCameraPicture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
