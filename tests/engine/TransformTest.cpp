// Transforms in the engine's left-handed convention: yaw, Euler order, parenting and look-at.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

// The tolerance applies to each component by itself. Angles in degrees need a wider one than
// positions, so callers can pass it.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public enginetest::EngineTest {};

// A positive yaw turns forward (+z) towards right (+x), as the left-handed convention has it.
TEST_F(TransformTest, YawTurnsForwardAboutUp) {
    struct Case {
        float yaw;
        Vector3 forward;
    };
    for (const Case& c :
         {Case{0, {0, 0, 1}}, Case{90, {1, 0, 0}}, Case{180, {0, 0, -1}}, Case{-90, {-1, 0, 0}}}) {
        GameObject* o = world().CreateGameObject("o");
        o->transform()->SetEulerAngles({0, c.yaw, 0});
        SCOPED_TRACE(c.yaw);
        ExpectNear(o->transform()->forward(), c.forward);
    }
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenYAndRoundTrip) {
    // Pitch 90 about x turns forward to straight down, the camera's look.
    ExpectNear(Euler(90, 0, 0) * Vec3::forward, {0, -1, 0});
    // Roll 90 about z turns right into up.
    ExpectNear(Euler(0, 0, 90) * Vec3::right, {0, 1, 0});
    // z first, then x, then y: (30, 40, 50) equals y(40) * x(30) * z(50).
    const Quaternion composed =
        AngleAxis(40, Vec3::up) * AngleAxis(30, Vec3::right) * AngleAxis(50, Vec3::forward);
    // Measures the angle between the two rotations and not their components, as a quaternion and
    // its negative are the same rotation.
    EXPECT_NEAR(Angle(Euler(30, 40, 50), composed), 0.0f, 1e-3f);
    // Each triple is written the way EulerAngles gives it back: 350 and not -10, and a pitch short
    // of 90, where yaw and roll would turn about the same axis.
    for (const Vector3& e :
         {Vector3(30, 40, 50), Vector3(87, 0, 0), Vector3(0, 270, 0), Vector3(350, 10, 5)}) {
        ExpectNear(EulerAngles(Euler(e)), e, 1e-2f);
    }
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPosition) {
    GameObject* parent = world().CreateGameObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* a = world().CreateGameObject("a");
    a->transform()->SetPosition({0, 0, 5});
    a->transform()->SetParent(parent->transform(), true);
    // Seen from the parent, the child lies at (-10, 0, 5) in world axes. Along local x, world -z,
    // that is -5; along local z, world +x, it is -10.
    ExpectNear(a->transform()->position(), {0, 0, 5});
    // The parent faces +x, so its local x points to world -z.
    ExpectNear(a->transform()->localPosition(), {-5, 0, -10});
    // The child still faces world +z under a parent turned by 90, so its local yaw is -90, which
    // reads as 270.
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 270.0f, 1e-3f);

    GameObject* b = world().CreateGameObject("b");
    b->transform()->SetPosition({0, 0, 5});
    // With false the local values are kept and the world position follows: 5 along the parent's
    // forward, +x, from x = 10 gives 15.
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->localPosition(), {0, 0, 5});
    ExpectNear(b->transform()->position(), {15, 0, 0});

    b->transform()->SetParent(nullptr, true);
    ExpectNear(b->transform()->position(), {15, 0, 0});
    // Only `a` is left; moving `b` to the root took it off the parent's list.
    EXPECT_EQ(parent->transform()->childCount(), 1);
}

TEST_F(TransformTest, ChildOrderFindAndSiblingIndex) {
    GameObject* root = world().CreateGameObject("root");
    // Children are kept in the order of creation, which the indices below rely on.
    for (const char* n : {"c0", "c1", "c2"}) root->CreateChild(n);
    root->transform()->GetChild(1)->gameObject()->CreateChild("deep");
    EXPECT_EQ(root->transform()->Find("c2")->GetSiblingIndex(), 2);
    // A slash steps down a level, so a grandchild is found by its path from the root.
    EXPECT_NE(root->transform()->Find("c1/deep"), nullptr);
    EXPECT_EQ(root->transform()->Find("missing"), nullptr);
    // The others move up to fill the gap: c0, c1, c2 becomes c1, c2, c0.
    root->transform()->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(2)->gameObject()->name, "c0");
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name, "c1");
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    // Counts the callbacks, so a change of parent that missed one or sent it twice would show.
    struct Counter : ComponentOf<Counter> {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* off = world().CreateGameObject("off");
    off->SetActive(false);
    GameObject* o = world().CreateGameObject("o");
    auto* c = o->AddComponent<Counter>();
    o->transform()->SetParent(off->transform());
    // The object's own active flag was never touched; only its ancestor makes it inactive.
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(c->disables, 1);
    o->transform()->SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    // The first enable came when the component was added to an active object, the second on
    // leaving the inactive parent.
    EXPECT_EQ(c->enables, 2);
}

TEST_F(TransformTest, LookAtRotateAndTranslate) {
    GameObject* o = world().CreateGameObject("o");
    o->transform()->LookAt({10, 0, 0});
    ExpectNear(o->transform()->forward(), {1, 0, 0});
    // Adds to the present facing: a quarter turn right from +x ends at -z.
    o->transform()->Rotate({0, 90, 0});
    ExpectNear(o->transform()->forward(), {0, 0, -1});
    o->transform()->Translate({0, 0, 2});  // along its own forward
    ExpectNear(o->transform()->position(), {0, 0, -2});
    // World space ignores the facing, so only x changes; in the object's own axes the step would
    // have gone elsewhere.
    o->transform()->Translate({1, 0, 0}, Space::World);
    ExpectNear(o->transform()->position(), {1, 0, -2});
}

TEST(MathTest, AnglesAndClampedInterpolation) {
    EXPECT_NEAR(Angle(Vec3::forward, Vec3::right), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vec3::forward, Vec3::back), 180.0f, 1e-3f);
    // The factor is held to 0..1: 2 gives the end and -1 the start, with no running past either.
    EXPECT_EQ(Lerp(Vector3(0), Vector3(10), 2.0f), Vector3(10));
    EXPECT_EQ(Lerp(Vector3(0), Vector3(10), -1.0f), Vector3(0));
    EXPECT_NEAR(Angle(Slerp(Euler(0, 0, 0), Euler(0, 90, 0), 5.0f), Euler(0, 90, 0)), 0.0f, 1e-2f);
}

}  // namespace
