// Rigidbodies: forces and torques over one step, gravity, landing and resting on the ground,
// kinematic bodies.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Must agree with the engine's default fixed step, which Steps uses: the expected values below are
// worked out with this number, while the simulation runs with the engine's.
constexpr float DT = 0.02f;

// Adds one builder, for a body that drifts free of gravity and angular drag. Its moments of 2
// equal the mass of 2 used for the force modes, so that one expected number serves both the linear
// and the angular velocity.
class RigidbodyTest : public physicstest::PhysicsTest {
  protected:
    // A free body high above the ground.
    Rigidbody* Floating(float mass) {
        GameObject* o = Object("body", {0, 50, 0});
        Rigidbody* body = Body(o, false);
        body->useGravity = false;
        body->mass = mass;
        body->angularDrag = 0;
        body->inertiaTensor = {2, 2, 2};
        return body;
    }
};

TEST_F(RigidbodyTest, ForcesAndTorquesChangeVelocityOnceAtTheNextStep) {
    struct Case {
        const char* name;
        ForceMode mode;
        float dv;  // for 10 units on a body of mass 2 with moments 2
    };
    // Force and acceleration act over the step's 0.02 s, impulse and velocity change at once;
    // force and impulse are divided by the mass. Ten units thus give 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {"force", ForceMode::Force, 10.0f / 2.0f * DT},
        {"acceleration", ForceMode::Acceleration, 10.0f * DT},
        {"impulse", ForceMode::Impulse, 10.0f / 2.0f},
        {"velocity change", ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* body = Floating(2);
        // Raised so that the cap on spin cannot cut off the largest case, which reaches 10.
        body->maxAngularVelocity = 100;
        body->AddForce({10, 0, 0}, c.mode);
        body->AddTorque({0, 10, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity.x, c.dv, 1e-5f);
        EXPECT_NEAR(body->angularVelocity.y, c.dv, 1e-4f);
        EXPECT_NEAR(body->position().x, c.dv * DT, 1e-5f);  // the new velocity moves it this step
        Steps(3);
        EXPECT_NEAR(body->velocity.x, c.dv, 1e-5f) << "applied for one step only";
        Destroy(body->gameObject());
    }
}

// A ram: the force grows with the speed factor, F = dir * factor * 100.
TEST_F(RigidbodyTest, ARammedBodyIsThrownByItsForceAndTorque) {
    GameObject* zombie = Object("zombie", {0, 1, 5});
    Rigidbody* body = Body(zombie, true);
    Box(zombie, {1, 2, 1}, false);
    const Vector3 dir = glm::normalize(Vector3(0, 0, 1) + Vector3(0, 1, 0));
    Steps(1);
    EXPECT_EQ(zombie->transform()->position(), Vector3(0, 1, 5)) << "kinematic: stays put";

    // From here on the same body is simulated. Forces added now are gathered and take effect in
    // the next step, which also clears them.
    body->isKinematic = false;
    body->AddForce(dir * 1000.0f);
    body->AddTorque(dir * 1000.0f);
    EXPECT_NEAR(glm::length(body->GetAccumulatedForce()), 1000.0f, 1e-3f);
    EXPECT_NEAR(glm::length(body->GetAccumulatedTorque()), 1000.0f, 1e-3f);
    Steps(1);
    EXPECT_EQ(body->GetAccumulatedForce(), Vector3(0.0f));
    // 1000 * 0.02 gives a speed of 20. One step of gravity takes off 9.81 * 0.02 = 0.196, which
    // the tolerance of 0.25 leaves room for.
    EXPECT_NEAR(glm::length(body->velocity - dir * (1000.0f * DT)), 0.0f, 0.25f)
        << "less one step of gravity";
    EXPECT_NEAR(glm::length(body->angularVelocity), body->maxAngularVelocity, 1e-4f)
        << "spin is capped";

    Steps(100);
    EXPECT_GT(zombie->transform()->position().z, 20.0f) << "thrown far along dir";
}

TEST_F(RigidbodyTest, GravityPullsABodyThatLandsWithoutSinkingAndComesToRest) {
    GameObject* crate = Object("crate", {0, 10, 0});
    Rigidbody* body = Body(crate, false);
    BoxCollider* box = Box(crate, {1, 1, 1}, false);

    Steps(25);
    const float t = 25 * DT;
    EXPECT_NEAR(body->velocity.y, -9.81f * t, 1e-3f);
    // Velocity is updated before position, so step k falls 9.81 * DT * DT * k. The sum of 1 to 25
    // is 325, a drop of about 1.275 m, where the continuous formula would give 1.226.
    EXPECT_NEAR(crate->transform()->position().y, 10.0f - 9.81f * DT * DT * (25 * 26 / 2), 1e-3f);

    // The lowest point is tracked over every step, since a box that sank in and was pushed out
    // again would look right at the end. The crate needs about 70 steps to land, leaving some 100
    // to settle.
    float lowest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowest = std::min(lowest, box->bounds().min().y);
    }
    EXPECT_GE(lowest, -1e-4f);
    EXPECT_TRUE(body->grounded());
    EXPECT_EQ(body->velocity, Vector3(0.0f));
    EXPECT_NEAR(box->bounds().min().y, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ATumblingThrowSettlesOnTheGroundTiltedOrNot) {
    GameObject* wreck = Object("wreck", {0, 2, 0});
    wreck->transform()->SetEulerAngles({30, 0, 20});
    Rigidbody* body = Body(wreck, false);
    BoxCollider* box = Box(wreck, {2, 1, 4}, false);
    Sphere(wreck, 6, true);  // a wide trigger must not hold the body up
    body->velocity = {4, 6, 0};
    body->angularVelocity = {3, 1, 2};

    float lowest = 1e9f;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        lowest = std::min(lowest, box->bounds().min().y);
    }
    EXPECT_GE(lowest, -1e-3f);
    EXPECT_NEAR(box->bounds().min().y, 0.0f, 1e-3f);
    // Exactly zero, with no tolerance: a body at rest must stop completely and not keep creeping
    // by tiny amounts.
    EXPECT_EQ(body->velocity, Vector3(0.0f));
    EXPECT_EQ(body->angularVelocity, Vector3(0.0f));
}

TEST_F(RigidbodyTest, FrictionStopsASlidingBody) {
    GameObject* crate = Object("crate", {0, 0.5f, 0});
    Rigidbody* body = Body(crate, false);
    Box(crate, {1, 1, 1}, false);
    body->velocity = {5, 0, 0};
    // Slowing by about 5.9 m/s each second, the crate stops after 0.85 s, or some 43 steps, so 75
    // leave a margin.
    Steps(75);
    EXPECT_EQ(body->velocity, Vector3(0.0f));
    // Sliding friction 0.6 g stops 5 m/s in v^2 / (2 * 0.6 g) = 2.1 m.
    EXPECT_NEAR(crate->transform()->position().x, 25.0f / (2 * 0.6f * 9.81f), 0.15f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesMoveOnlyWithTheirTransform) {
    GameObject* player = Object("player", {0, 3, 0});
    Rigidbody* body = Body(player, true);
    BoxCollider* box = Box(player, {1, 1, 1}, true);
    // Were the body simulated, ten steps at this speed would shift it by 0.2.
    body->velocity = {1, 0, 0};
    body->AddForce({0, 100, 0});
    Steps(10);
    EXPECT_EQ(player->transform()->position(), Vector3(0, 3, 0));

    player->transform()->SetPosition({7, -5, 0});
    Steps(1);
    EXPECT_EQ(player->transform()->position(), Vector3(7, -5, 0))
        << "not even lifted out of the ground";
    EXPECT_NEAR(glm::length(box->bounds().center - Vector3(7, -5, 0)), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheBodyInRadiansPerSecond) {
    Rigidbody* body = Floating(1);
    body->angularVelocity = {0, Mathf::PI / 2, 0};
    // Fifty steps are one second, so a quarter turn per second ends at 90 degrees.
    Steps(50);
    EXPECT_NEAR(Angle(body->rotation(), Euler(0, 90, 0)), 0.0f, 1.0f);
}

TEST_F(RigidbodyTest, CopiesOfATemplateJoinThePhysicsOnTheirOwn) {
    auto crate = GameObject::CreateTemplate("crate");
    crate->AddComponent<Rigidbody>()->mass = 3;
    crate->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* a = Instantiate(*crate, Vector3(0, 10, 0), Quaternion(1, 0, 0, 0));
    GameObject* b = Instantiate(*crate, Vector3(5, 20, 0), Quaternion(1, 0, 0, 0));
    // Two bodies and two colliders for two copies: the template itself is not registered with the
    // physics.
    EXPECT_EQ(physics->BodyCount(), 2u);
    EXPECT_EQ(physics->ColliderCount(), 2u);
    a->GetComponent<Rigidbody>()->AddForce({0, 0, 30});
    Steps(1);
    // The copied mass of 3 shows in the result: 30 / 3 * 0.02 = 0.2. The other copy feels nothing
    // of the force.
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity.z, 30.0f / 3.0f * DT, 1e-5f);
    EXPECT_EQ(b->GetComponent<Rigidbody>()->velocity.z, 0.0f);
    EXPECT_FLOAT_EQ(b->GetComponent<Rigidbody>()->mass, 3.0f);
}

}  // namespace
