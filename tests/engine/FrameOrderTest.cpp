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

// Journals what a stopped clock must still call and what it must hold back.
class StillProbe : public ComponentOf<StillProbe> {
  public:
    void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
    void Update() override { Journal().push_back("Update"); }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    void OnGUI() override { Journal().push_back("OnGUI"); }
    void OnTriggerEnter(Collider& /*other*/) override { Journal().push_back("OnTriggerEnter"); }

    Routine EveryKindOfWait() {
        co_await NextFixedStep{};
        Journal().push_back("routine: fixed step");
        co_await NextFrame{};
        Journal().push_back("routine: next frame");
        co_await EndOfFrame{};
        Journal().push_back("routine: end of frame");
        co_await Seconds{0.1f};
        Journal().push_back("routine: seconds");
    }
};

TEST_F(FrameOrderTest, StoppedTimeRunsTheFrameButHoldsEverythingDeferred) {
    GameObject* runner = world().CreateGameObject("runner");
    runner->AddComponent<Rigidbody>()->isKinematic = true;
    runner->AddComponent<BoxCollider>()->isTrigger = true;
    auto* probe = runner->AddComponent<StillProbe>();
    probe->StartRoutine(probe->EveryKindOfWait());
    probe->Invoke("Scheduled", 0.01f, [] { Journal().push_back("scheduled call"); });
    engine->SetTimeStopped(true);
    // The wall arrives while time stands still: its contact waits for the first fixed step.
    world().CreateGameObject("wall")->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};

    for (int i = 0; i < 30; ++i) engine->Frame(Engine::DEFAULT_FIXED_STEP);
    EXPECT_EQ(engine->time(), 0.0);
    EXPECT_EQ(engine->deltaTime(), 0.0f);
    EXPECT_NEAR(engine->unscaledTime(), 30 * Engine::DEFAULT_FIXED_STEP, 1e-9);
    EXPECT_FLOAT_EQ(engine->unscaledDeltaTime(), static_cast<float>(Engine::DEFAULT_FIXED_STEP));
    // Thirty frames, each with its Update, LateUpdate and two GUI passes, and nothing else.
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        for (const char* call : {"system: input", "Update", "LateUpdate", "system: render", "OnGUI",
                                 "OnGUI", "system: end frame"})
            expected.emplace_back(call);
    }
    // Start ran in the first frame (the probe has none), the scene's load is not asked for here.
    EXPECT_EQ(Journal(), expected);

    // The clock runs again: the held work goes on where it was, in its usual phases.
    Journal().clear();
    engine->SetTimeStopped(false);
    engine->Frame(Engine::DEFAULT_FIXED_STEP);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "system: input",
                             "FixedUpdate",
                             "OnTriggerEnter",
                             "routine: fixed step",
                             "Update",
                             "scheduled call",
                             "LateUpdate",
                             "system: render",
                             "OnGUI",
                             "OnGUI",
                             "system: end frame",
                         }));
    Journal().clear();
    // The 0.1 s wait counts running time only: five fixed steps after the end-of-frame wait.
    for (int i = 0; i < 7; ++i) engine->Frame(Engine::DEFAULT_FIXED_STEP);
    const auto routineLines = [] {
        std::vector<std::string> lines;
        for (const std::string& line : Journal()) {
            if (line.rfind("routine:", 0) == 0) lines.push_back(line);
        }
        return lines;
    };
    EXPECT_EQ(routineLines(),
              (std::vector<std::string>{"routine: next frame", "routine: end of frame",
                                        "routine: seconds"}));
    EXPECT_NEAR(engine->time(), 8 * Engine::DEFAULT_FIXED_STEP, 1e-9);
}

}  // namespace
