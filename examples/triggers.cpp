// Triggers: a runner slides to and fro through a gate that lights up while the runner is inside
// it, and past a coin that is collected on the first touch.
//
// Contacts are looked for at each fixed step (every 0.02 s of game time) between colliders of
// which at least one is a trigger and at least one belongs to a Rigidbody. A new contact sends
// OnTriggerEnter, a lost one OnTriggerExit, to the components of both objects. A collider that is
// switched off ends its contacts without a word: the coin never hears the runner leave.
#include <cstdio>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/SceneRenderer.h"
#include "examples/ExampleWindow.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------------------------------------
// Update: the behaviours
// ---------------------------------------------------------------------------------------------

// Moves at the fixed step, where the physics looks for contacts, turning at either end.
class Runner : public ComponentOf<Runner> {
  public:
    static constexpr float SPEED = 3.0f;
    static constexpr float REACH = 2.4f;
    int coins = 0;

    void FixedUpdate() override {
        Vector3 p = transform()->position();
        p.x += _direction * SPEED * Time::deltaTime();
        if (p.x > REACH || p.x < -REACH) _direction = -_direction;
        transform()->SetPosition(p);
    }
    void OnTriggerEnter(Collider& other) override {
        std::printf("%5.2f s  runner: touched the %s\n", Time::time(),
                    other.gameObject()->name.c_str());
        if (other.CompareTag("Coin")) ++coins;
    }
    void OnTriggerExit(Collider& other) override {
        std::printf("%5.2f s  runner: left the %s\n", Time::time(),
                    other.gameObject()->name.c_str());
    }

  private:
    float _direction = 1.0f;
};

// Lit while anything is inside it; counts who went through.
class Gate : public ComponentOf<Gate> {
  public:
    int inside = 0;
    int passes = 0;

    void OnTriggerEnter(Collider&) override { Light(++inside); }
    void OnTriggerExit(Collider&) override {
        ++passes;
        Light(--inside);
        std::printf("%5.2f s  gate: %d passes\n", Time::time(), passes);
    }

  private:
    void Light(int count) {
        GetComponent<MeshRenderer>()->tint =
            count > 0 ? Vector4(0.3f, 1.0f, 0.4f, 1.0f) : Vector4(1.0f);
    }
};

// Collected on the first touch: switching its object off ends the contact silently.
class Coin : public ComponentOf<Coin> {
  public:
    void OnTriggerEnter(Collider& other) override {
        std::printf("%5.2f s  coin: collected by the %s\n", Time::time(),
                    other.gameObject()->name.c_str());
        gameObject()->SetActive(false);
    }
    void OnTriggerExit(Collider&) override {
        std::printf("never: a coin switched off is silent\n");
    }
};

// ---------------------------------------------------------------------------------------------
// Init: models, the camera, the runner, the gate and the coin
// ---------------------------------------------------------------------------------------------

GameObject* Thing(World& world, const char* name, Vector3 position, Vector3 size, bool trigger) {
    GameObject* thing = world.CreateGameObject(name);
    thing->transform()->SetPosition(position);
    thing->AddComponent<MeshRenderer>()->modelName = name;
    auto* box = thing->AddComponent<BoxCollider>();
    // The model stands on the ground; the collider's centre is its middle.
    box->center = {0.0f, size.y * 0.5f, 0.0f};
    box->size = size;
    box->isTrigger = trigger;
    return thing;
}

Runner* BuildScene(World& world, ModelLibrary& models) {
    const Vector3 runnerSize{0.8f, 1.6f, 0.8f};
    const Vector3 gateSize{0.6f, 2.6f, 2.0f};
    const Vector3 coinSize{0.5f, 0.5f, 0.2f};
    models.Add(examples::BoxModel("ground", {8.0f, 0.2f, 6.0f}, {0.45f, 0.5f, 0.55f, 1.0f}));
    models.Add(examples::BoxModel("runner", runnerSize, {0.85f, 0.3f, 0.25f, 1.0f}));
    models.Add(examples::BoxModel("gate", gateSize, {0.8f, 0.8f, 0.8f, 1.0f}));
    models.Add(examples::BoxModel("coin", coinSize, {0.95f, 0.75f, 0.2f, 1.0f}));

    // Looking back along -z, towards the sun, so the faces it sees are lit: +x is on the left.
    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->tag = Camera::MAIN_CAMERA_TAG;
    camera->transform()->SetPosition({0.0f, 8.0f, 12.0f});
    camera->transform()->LookAt({0.0f, 0.8f, 0.0f});
    camera->AddComponent<Camera>()->fieldOfView = 40.0f;

    GameObject* ground = world.CreateGameObject("ground");
    ground->transform()->SetPosition({0.0f, -0.2f, 0.0f});
    ground->AddComponent<MeshRenderer>()->modelName = "ground";

    // The runner carries the body: without one on either side no contact is ever looked for.
    GameObject* runner = Thing(world, "runner", {-2.4f, 0.0f, 0.0f}, runnerSize, false);
    runner->AddComponent<Rigidbody>()->isKinematic = true;
    Thing(world, "gate", {0.0f, 0.0f, 0.0f}, gateSize, true)->AddComponent<Gate>();
    GameObject* coin = Thing(world, "coin", {1.6f, 0.6f, 0.0f}, coinSize, true);
    coin->tag = "Coin";
    coin->AddComponent<Coin>();
    return runner->AddComponent<Runner>();
}

}  // namespace

int main(int argc, char** argv) {
    examples::ExampleWindow window(argc, argv, "Triggers");
    if (!window.ok()) return window.exitCode();

    // The physics and the renderer's tables outlive the engine, whose objects leave them as it
    // closes.
    PhysicsWorld physics;
    MaterialTable materials;
    ModelLibrary models(&materials);
    MeshRegistry meshes;
    Engine engine;
    engine.Provide<MeshRegistry>(&meshes);
    physics.Attach(engine);
    SceneRenderer renderer(window.device(), &models, &materials, &meshes, nullptr);
    engine.AddSystem(&renderer);
    Runner* runner = BuildScene(engine.world(), models);

    // -----------------------------------------------------------------------------------------
    // Draw: each frame runs the fixed steps (moves and contacts), then draws
    // -----------------------------------------------------------------------------------------
    while (window.NextFrame()) {
        engine.Frame(examples::ExampleWindow::FRAME_TIME);
        window.Present();
    }
    std::printf("the runner collected %d coin(s)\n", runner->coins);
    engine.RemoveSystem(&renderer);
    return window.Finish() ? 0 : 1;
}
