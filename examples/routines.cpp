// Routines: a box that hops frame by frame, a lamp that blinks on a timer, and a countdown that
// stops them both, one by stopping a routine and one by switching its object off.
//
// A routine is a C++20 coroutine owned by a component. Starting one runs its body at once, up to
// its first wait; the engine resumes it at its place in the frame:
//   co_await NextFrame{};      the next frame, after Update
//   co_await Seconds{0.5f};    the first frame at least half a second of game time later
//   co_await EndOfFrame{};     this frame, after drawing and the GUI passes
//   co_await NextFixedStep{};  after the next physics step
// Await only these trivial awaiters (or named locals): g++ 12 mishandles richer temporaries.
#include <cmath>
#include <cstdio>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/SceneRenderer.h"
#include "examples/ExampleWindow.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------------------------------------
// Update: the behaviours and their routines
// ---------------------------------------------------------------------------------------------

// Thirty frames up and down, half a second's rest, and again, until its routine is stopped.
class Hopper : public ComponentOf<Hopper> {
  public:
    static constexpr int HOP_FRAMES = 30;
    static constexpr float HOP_HEIGHT = 2.0f;

    int hops = 0;
    RoutineHandle hopping;

    void Start() override { hopping = StartRoutine(Hop()); }

    Routine Hop() {
        const Vector3 ground = transform()->position();
        for (;;) {
            for (int i = 1; i <= HOP_FRAMES; ++i) {
                const float up = std::sin(3.14159265f * static_cast<float>(i) / HOP_FRAMES);
                transform()->SetPosition(ground + Vector3(0.0f, HOP_HEIGHT * up, 0.0f));
                co_await NextFrame{};
            }
            ++hops;
            std::printf("%5.2f s  hop %d landed\n", Time::time(), hops);
            co_await Seconds{0.5f};
        }
    }
};

// Switches its colour every quarter of a second while its object is active.
class Blinker : public ComponentOf<Blinker> {
  public:
    int blinks = 0;

    void OnEnable() override { StartRoutine(Blink()); }

    Routine Blink() {
        auto* mesh = GetComponent<MeshRenderer>();
        for (;;) {
            co_await Seconds{0.25f};
            ++blinks;
            mesh->tint = blinks % 2 == 1 ? Vector4(1.0f, 0.9f, 0.2f, 1.0f) : Vector4(1.0f);
        }
    }
};

// Counts three seconds down, shrinking as it goes, then stops the other two.
class Countdown : public ComponentOf<Countdown> {
  public:
    Hopper* hopper = nullptr;
    Blinker* blinker = nullptr;

    void Start() override { StartRoutine(CountDown()); }

    Routine CountDown() {
        for (int left = 3; left > 0; --left) {
            std::printf("%5.2f s  countdown %d\n", Time::time(), left);
            transform()->SetLocalScale(Vector3(static_cast<float>(left) / 3.0f));
            co_await Seconds{1.0f};
        }
        // Stopping one routine by its handle; the hopper's Update and other routines go on.
        hopper->StopRoutine(hopper->hopping);
        // Switching an object off ends every routine of its components at once.
        blinker->gameObject()->SetActive(false);
        std::printf("%5.2f s  stopped: the hopper after %d hops, the lamp after %d blinks\n",
                    Time::time(), hopper->hops, blinker->blinks);
        // This frame is still to be drawn; the end-of-frame wait comes after it.
        co_await EndOfFrame{};
        std::printf("%5.2f s  the frame that stopped them is drawn\n", Time::time());
    }
};

// ---------------------------------------------------------------------------------------------
// Init: models, the camera and the three boxes
// ---------------------------------------------------------------------------------------------

GameObject* Box(World& world, const char* model, Vector3 position) {
    GameObject* box = world.CreateGameObject(model);
    box->transform()->SetPosition(position);
    box->AddComponent<MeshRenderer>()->modelName = model;
    return box;
}

void BuildScene(World& world, ModelLibrary& models) {
    models.Add(examples::BoxModel("ground", {8.0f, 0.2f, 8.0f}, {0.45f, 0.5f, 0.55f, 1.0f}));
    models.Add(examples::BoxModel("hopper", {1.2f, 1.2f, 1.2f}, {0.85f, 0.3f, 0.25f, 1.0f}));
    models.Add(examples::BoxModel("lamp", {1.2f, 2.5f, 1.2f}, {0.85f, 0.85f, 0.85f, 1.0f}));
    models.Add(examples::BoxModel("countdown", {1.2f, 3.0f, 1.2f}, {0.3f, 0.6f, 0.85f, 1.0f}));

    // Looking back along -z, towards the sun, so the faces it sees are lit: +x is on the left.
    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->tag = Camera::MAIN_CAMERA_TAG;
    camera->transform()->SetPosition({0.0f, 7.0f, 14.0f});
    camera->transform()->LookAt({0.0f, 1.5f, 0.0f});
    camera->AddComponent<Camera>()->fieldOfView = 40.0f;

    Box(world, "ground", {0.0f, -0.2f, 0.0f});
    auto* hopper = Box(world, "hopper", {2.2f, 0.0f, 0.0f})->AddComponent<Hopper>();
    auto* blinker = Box(world, "lamp", {0.0f, 0.0f, 0.0f})->AddComponent<Blinker>();
    auto* countdown = Box(world, "countdown", {-2.2f, 0.0f, 0.0f})->AddComponent<Countdown>();
    countdown->hopper = hopper;
    countdown->blinker = blinker;
}

}  // namespace

int main(int argc, char** argv) {
    examples::ExampleWindow window(argc, argv, "Routines");
    if (!window.ok()) return window.exitCode();

    // The renderer's tables outlive the engine, whose objects leave them as it closes.
    MaterialTable materials;
    ModelLibrary models(&materials);
    MeshRegistry meshes;
    Engine engine;
    engine.Provide<MeshRegistry>(&meshes);
    SceneRenderer renderer(window.device(), &models, &materials, &meshes, nullptr);
    engine.AddSystem(&renderer);
    BuildScene(engine.world(), models);

    // -----------------------------------------------------------------------------------------
    // Draw: each frame runs the behaviours and routines, and the renderer draws in its phase
    // -----------------------------------------------------------------------------------------
    while (window.NextFrame()) {
        engine.Frame(examples::ExampleWindow::FRAME_TIME);
        window.Present();
    }
    engine.RemoveSystem(&renderer);
    return window.Finish() ? 0 : 1;
}
