// One frame as the components see it: every callback the engine really makes, in its order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using enginetest::Journal;

namespace {

// Everything a behaviour can be called for within a frame, written to the journal as it happens.
class Probe : public ComponentOf<Probe> {
  public:
    void Start() override { Journal().push_back("Start"); }
    void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
    void OnTriggerEnter(Collider& other) override {
        Journal().push_back("OnTriggerEnter " + other.gameObject()->name);
    }
    void Update() override {
        Journal().push_back("Update");
        if (doomed != nullptr) Destroy(doomed);
        Engine::Current().scenes().LoadScene("Next");
    }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    void OnGUI() override { Journal().push_back("OnGUI"); }

    Routine AfterFixedStep() {
        co_await NextFixedStep{};
        Journal().push_back("routine: fixed step");
    }
    Routine NextFrameWait() {
        co_await NextFrame{};
        Journal().push_back("routine: next frame");
    }
    Routine EndOfFrameWait() {
        co_await EndOfFrame{};
        Journal().push_back("routine: end of frame");
    }

    GameObject* doomed = nullptr;
};

class Doomed : public ComponentOf<Doomed> {
  public:
    void OnDestroy() override { Journal().push_back("OnDestroy"); }
};

// Stands in for the platform: input at the start of the frame, drawing after LateUpdate.
class RecordingSystem : public EngineSystem {
  public:
    void BeginFrame() override { Journal().push_back("system: input"); }
    void Render() override { Journal().push_back("system: render"); }
    void EndFrame() override { Journal().push_back("system: end frame"); }
};

class FrameOrderTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        engine->AddSystem(&system);
        physics = std::make_unique<PhysicsWorld>();
        physics->Attach(*engine);
        engine->scenes().Register("Next", [](World&) { Journal().push_back("scene loaded"); });
    }
    void TearDown() override {
        engine.reset();
        physics.reset();
    }

    RecordingSystem system;
    std::unique_ptr<PhysicsWorld> physics;
};

TEST_F(FrameOrderTest, OneFrameCallsEveryPhaseInTheDocumentedOrder) {
    // A runner's trigger box overlapping a wall: the first fixed step finds the contact.
    GameObject* runner = world().CreateGameObject("runner");
    runner->AddComponent<Rigidbody>()->isKinematic = true;
    auto* box = runner->AddComponent<BoxCollider>();
    box->isTrigger = true;
    GameObject* wall = world().CreateGameObject("wall");
    wall->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    GameObject* doomed = world().CreateGameObject("doomed");
    doomed->AddComponent<Doomed>();

    auto* probe = runner->AddComponent<Probe>();
    probe->doomed = doomed;
    probe->StartRoutine(probe->AfterFixedStep());
    probe->StartRoutine(probe->NextFrameWait());
    probe->StartRoutine(probe->EndOfFrameWait());
    probe->Invoke("Scheduled", 0.01f, [] { Journal().push_back("scheduled call"); });
    ASSERT_TRUE(Journal().empty());

    engine->Frame(Engine::DEFAULT_FIXED_STEP);  // exactly one fixed step

    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "system: input",
                             "Start",
                             "FixedUpdate",
                             "OnTriggerEnter wall",
                             "routine: fixed step",
                             "Update",
                             "scheduled call",
                             "routine: next frame",
                             "LateUpdate",
                             "system: render",
                             "OnGUI",  // the layout pass
                             "OnGUI",  // the repaint pass
                             "routine: end of frame",
                             "OnDestroy",
                             "scene loaded",
                             "system: end frame",
                         }));
}

}  // namespace
