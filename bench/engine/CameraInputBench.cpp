// Cost of the camera's projections, the main camera lookup, and a frame of busy input.
#include <benchmark/benchmark.h>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

Camera* StreetCamera(Engine& engine) {
    GameObject* object = engine.world().CreateGameObject("Main Camera");
    object->tag = Camera::MAIN_CAMERA_TAG;
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    object->transform()->SetPosition({1.0f, 76.0f, -5012.9f});
    object->transform()->SetEulerAngles({87.0f, 0.0f, 0.0f});
    return camera;
}

// The recyclers and the player test a few hundred points a frame through the main camera.
void BM_WorldToViewportThroughMain(benchmark::State& state) {
    Engine engine;
    StreetCamera(engine);
    float z = -5000.0f;
    for (auto _ : state) {
        const Vector3 v = Camera::main()->WorldToViewportPoint({1.0f, 0.0f, z});
        benchmark::DoNotOptimize(v);
        z += 0.001f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldToViewportThroughMain);

// A camera nested in a rig, as a shaken camera might be.
void BM_WorldToViewportNestedCamera(benchmark::State& state) {
    Engine engine;
    GameObject* rig = engine.world().CreateGameObject("rig");
    GameObject* arm = rig->CreateChild("arm");
    GameObject* object = arm->CreateChild("camera");
    auto* camera = object->AddComponent<Camera>();
    object->transform()->SetLocalEulerAngles({87.0f, 0.0f, 0.0f});
    for (auto _ : state) benchmark::DoNotOptimize(camera->WorldToViewportPoint({1.0f, 0.0f, 3.0f}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldToViewportNestedCamera);

// A frame in which a window delivered a burst of pointer motion (a fast drag on a 240 Hz mouse).
void BM_InputFrameWithPointerBurst(benchmark::State& state) {
    InputSystem input;
    Engine engine;
    input.Install(engine);
    const int n = static_cast<int>(state.range(0));
    InputEvent move;
    move.type = InputEventType::PointerMove;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            move.x = static_cast<float>(i);
            input.Push(move);
        }
        input.BeginFrame();
        benchmark::DoNotOptimize(Input::mousePosition());
    }
    state.SetItemsProcessed(state.iterations() * n);
    input.Uninstall();
}
BENCHMARK(BM_InputFrameWithPointerBurst)->Arg(8);

// The renderer reads a figure's "Speed_f" once per figure per frame.
void BM_AnimatorGetFloat(benchmark::State& state) {
    Engine engine;
    auto* animator = engine.world().CreateGameObject("figure")->AddComponent<Animator>();
    animator->SetBool("Death_b", false);
    animator->SetBool("IsMove", false);
    animator->SetBool("IsEat", false);
    animator->SetFloat("Speed_f", 1.0f);
    for (auto _ : state) benchmark::DoNotOptimize(animator->GetFloat("Speed_f"));
}
BENCHMARK(BM_AnimatorGetFloat);

}  // namespace
