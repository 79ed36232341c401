// The order of lifecycle calls: loading, activation, deactivation, destruction and copies.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using enginetest::Journal;

namespace {

// Drives an engine through loads, frames, toggles and destruction, and compares what the
// components appended to the shared journal with the expected sequence. Labels prefix the entries,
// so order between objects shows as well as order within one. Tests clear the journal between
// steps to judge each step alone. Requested loads and destruction wait for the end of the frame,
// so a frame must run before their results are checked.
class Recorder : public ComponentOf<Recorder> {
  public:
    std::string label;
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

// A service that keeps the first instance and removes later copies of itself.
class Singleton : public ComponentOf<Singleton> {
  public:
    // Static, so it outlives the engine of a single test; SetUp clears it to keep one test's
    // survivor out of the next.
    static inline Singleton* Instance = nullptr;
    std::string label;
    void Awake() override {
        Journal().push_back(label + ".Awake");
        if (Instance != nullptr) {
            Destroy(gameObject());
            // Returning here leaves Instance on the first object and keeps the copy from being
            // marked to survive loads.
            return;
        }
        Instance = this;
        // Without this the reload would remove the first instance, and the new one would find no
        // predecessor to give way to.
        DontDestroyOnLoad(gameObject());
    }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void OnDestroy() override {
        // A duplicate is destroyed while Instance points at the survivor, so only the registered
        // object may clear it.
        if (Instance == this) Instance = nullptr;
    }
};

class LifecycleTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is a function static shared by the tests in this process, so entries of an
        // earlier test would otherwise remain.
        Journal().clear();
        Singleton::Instance = nullptr;
    }
    // The label is set after AddComponent returns, so a call made inside AddComponent would be
    // journaled with an empty label.
    Recorder* Add(GameObject* o, const std::string& label) {
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(LifecycleTest, SceneLoadWakesEveryoneBeforeAnyStartAndStartsBeforeFirstUpdate) {
    engine->scenes().Register("Main", [this](World& w) {
        GameObject* a = w.CreateGameObject("a");
        Add(a, "A");
        GameObject* b = w.CreateGameObject("b");
        Add(b, "B");
        // Fields set after AddComponent are visible in Awake, as in a loaded scene.
        EXPECT_TRUE(Journal().empty());
    });
    // Runs the builder at once and wakes the new objects after it returns. Each object gets Awake
    // and OnEnable together before the next one wakes, in order of creation.
    engine->scenes().LoadNow(world(), "Main");
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, SingletonThatDestroysItsDuplicateInAwakeGetsNoFurtherCalls) {
    engine->scenes().Register("Main", [](World& w) {
        w.CreateGameObject("service")->AddComponent<Singleton>()->label = "S";
    });
    engine->scenes().LoadNow(world(), "Main");
    Frames(1);
    Singleton* first = Singleton::Instance;
    ASSERT_NE(first, nullptr);
    Journal().clear();

    engine->scenes().LoadScene("Main");
    Frames(1);  // the reload happens at the end of this frame
    Frames(2);
    EXPECT_EQ(Singleton::Instance, first);
    // The copy woke (and removed itself); only the survivor goes on updating.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "S.Awake"), 1);
    // The journal was cleared after the first instance was enabled and started, so an entry here
    // or in the next check could only come from the copy.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "S.OnEnable"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "S.Start"), 0);
    // One update for the frame that reloads and two for the frames after it, all from the
    // survivor.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "S.Update"), 3);
    int services = 0;
    // The comparison yields 0 or 1, so the sum counts the roots with that name.
    for (auto& root : world().roots()) services += root->name == "service";
    EXPECT_EQ(services, 1);
}

TEST_F(LifecycleTest, SceneReloadKeepsObjectsMarkedToSurviveAndRebuildsTheRest) {
    int builds = 0;
    engine->scenes().Register("Main", [&](World& w) {
        ++builds;
        w.CreateGameObject("level");
        // Only the first build makes the keeper; a second one would join the survivor and raise
        // the object count to three.
        if (builds == 1) w.DontDestroyOnLoad(w.CreateGameObject("keeper"));
    });
    engine->scenes().LoadNow(world(), "Main");
    GameObject* keeper = world().Find("keeper");
    // Usable only until the frame that reloads: the old level goes away there, so the pointer is
    // compared before it and not after.
    GameObject* level = world().Find("level");
    ASSERT_TRUE(keeper && level);
    engine->scenes().LoadScene("Main");
    EXPECT_EQ(world().Find("level"), level) << "the load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world().Find("keeper"), keeper);
    EXPECT_EQ(world().ObjectCount(), 2u);
    // Counts the immediate load and the deferred one alike.
    EXPECT_EQ(engine->scenes().loadCount(), 2);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesItWithoutAwake) {
    GameObject* parent = world().CreateGameObject("parent");
    GameObject* child = parent->CreateChild("child");
    Add(parent, "P");
    Add(child, "C");
    Frames(1);
    Journal().clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Deactivating the parent leaves the child's own flag set. That is why reactivating the parent
    // alone brings the child back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    Journal().clear();
    Frames(1);
    EXPECT_TRUE(Journal().empty()) << "inactive objects do not update";

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnlyWhenFirstActivated) {
    GameObject* o = world().CreateGameObject("late");
    // Deactivated before the component is added, so the component has no active moment in which to
    // wake.
    o->SetActive(false);
    Add(o, "L");
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"L.Awake", "L.OnEnable", "L.Start", "L.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsAndUpdatesOnlyOnceEnabled) {
    auto tmpl = GameObject::CreateTemplate("o");
    auto* proto = tmpl->AddComponent<Recorder>();
    proto->label = "R";
    // Disabling the prototype puts the flag in place before the copy wakes. Disabling the copy
    // after Instantiate could come too late to hold back OnEnable.
    proto->SetEnabled(false);
    Recorder* r = Instantiate(*tmpl)->GetComponent<Recorder>();
    Frames(1);
    // A single entry also shows that adding the component to the template woke nothing.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"R.Awake"}));
    Journal().clear();
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"R.OnEnable", "R.Start", "R.Update"}));
    Journal().clear();
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"R.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithTeardownCalls) {
    GameObject* o = world().CreateGameObject("o");
    Add(o, "D");
    Frames(1);
    Journal().clear();
    Destroy(o);
    EXPECT_TRUE(o->IsDestroyed());
    EXPECT_EQ(world().ObjectCount(), 1u) << "still there until the end of the frame";
    Frames(1);
    // No D.Update appears: an object marked as destroyed before the frame is skipped by that
    // frame's updates, though it is still counted until the end.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"D.OnDisable", "D.OnDestroy"}));
    EXPECT_EQ(world().ObjectCount(), 0u);
}

// Carries a reference into the tree, one out of it and a plain value, so a copy shows which fields
// are remapped and which are taken over as they are.
class Holder : public ComponentOf<Holder> {
  public:
    Ref<GameObject> part;     // points into its own tree
    Ref<GameObject> outside;  // points elsewhere
    int value = 0;
};

TEST_F(LifecycleTest, InstantiateCopiesChildrenComponentsAndFieldsAndRemapsInnerReferences) {
    auto tmpl = GameObject::CreateTemplate("zombie");
    tmpl->tag = "Zombie";
    tmpl->layer = 3;
    GameObject* sensor = tmpl->CreateChild("sensor");
    sensor->transform()->SetLocalPosition({0, 1, 2});
    GameObject* body = tmpl->CreateChild("body");
    body->SetActive(false);
    GameObject* elsewhere = world().CreateGameObject("elsewhere");
    auto* h = tmpl->AddComponent<Holder>();
    h->part = sensor;
    h->outside = elsewhere;
    h->value = 42;
    tmpl->transform()->SetLocalPosition({5, 0, 7});

    GameObject* copy = Instantiate(*tmpl);
    EXPECT_EQ(copy->name, "zombie");
    EXPECT_EQ(copy->tag, "Zombie");
    EXPECT_EQ(copy->layer, 3);
    ASSERT_EQ(copy->transform()->childCount(), 2);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "sensor");
    EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 7));
    // The sensor's local (0, 1, 2) is added to the root's copied (5, 0, 7), giving (5, 1, 9).
    EXPECT_EQ(copy->transform()->GetChild(0)->position(), Vector3(5, 1, 9));
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->value, 42);
    // The template's field points at the template's sensor; the copy's must point at the sensor
    // made for the copy. The outside object has no counterpart in the copied tree, so that
    // reference stays.
    EXPECT_EQ(hc->part, copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(hc->outside, elsewhere);
    EXPECT_EQ(tmpl->GetComponent<Holder>()->part, sensor) << "the template is untouched";
}

TEST_F(LifecycleTest, InstantiateUnderAParentKeepsLocalValues) {
    auto tmpl = GameObject::CreateTemplate("house");
    tmpl->transform()->SetLocalPosition({1, 0, 0});
    GameObject* wall = world().CreateGameObject("wall");
    wall->transform()->SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(*tmpl, wall->transform());
    EXPECT_EQ(copy->parent(), wall);
    // The template's local x of 1 is kept under a wall at x 10, which gives 11 in the world.
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 0, 0));
    // This overload takes a pose, which replaces the template's own position: x ends at 0, not 1.
    GameObject* placed = Instantiate(*tmpl, Vector3(0, 0, 3), Euler(0, 90, 0));
    EXPECT_EQ(placed->transform()->position(), Vector3(0, 0, 3));
}

TEST_F(LifecycleTest, AwakeOfAnInstantiatedCopySeesThePoseItWasGiven) {
    struct PoseReader : ComponentOf<PoseReader> {
        void Awake() override {
            // Journals z as a whole number. A pose applied only after Awake would leave the
            // template's 0 here instead of 12.
            Journal().push_back(std::to_string(static_cast<int>(transform()->position().z)));
        }
    };
    auto tmpl = GameObject::CreateTemplate("t");
    tmpl->AddComponent<PoseReader>();
    Instantiate(*tmpl, Vector3(0, 0, 12), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"12"}));
}

}  // namespace
