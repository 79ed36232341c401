// A zombie: detection, the straight run, vanishing, eating, the escape award and the reuse by the
// pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "player/PlayerController.h"
#include "player/Zombie.h"
#include "player/ZombiePose.h"
#include "tests/player/ContactFixture.h"

namespace {

// Puts zombies into a running session and checks how they react to contacts. Some tests place a
// zombie inside detectRange and let the physics find the player; others call the trigger handlers
// directly with a chosen collider. ZombieAhead yields a contact collider, Of climbs from it to the
// Zombie, and the checks read its state, animator flags, and the score and coins. The pose test
// sets the flags by hand and measures part angles over frames.
class ZombieTest : public contacttest::ContactTest {
  protected:
    // The collider sits on a child of the zombie's object, hence the step up. Nothing is checked
    // for null, so pass only a zombie's contact.
    Zombie& Of(engine::BoxCollider& contact) {
        return *contact.transform()->parent()->gameObject()->GetComponent<Zombie>();
    }
    engine::Animator& AnimatorOf(Zombie& z) { return *z.GetComponent<engine::Animator>(); }
};

TEST_F(ZombieTest, OnceItDetectsThePlayerItRunsStraightAndDoesNotFollow) {
    // Through the physics: the player stands inside the detection range.
    detectRange = 8.0f;
    Zombie& zombie = Of(ZombieAhead({3.0f, 0.0f, -4.0f}));
    const engine::Vector3 start = zombie.transform()->position();
    // Taken before the frames run: the zombie fixes its line at detection, and the checks below
    // measure against this point.
    const engine::Vector3 aim = player().main->transform()->position();
    Frames(2);
    ASSERT_EQ(zombie.state, Zombie::State::MOVE);
    EXPECT_TRUE(AnimatorOf(zombie).GetBool("IsMove"));
    // The player lies at -3 along x and +4 along z from the zombie, so the heading is atan2(-3, 4)
    // = -36.87 degrees, read back as 323.13.
    EXPECT_NEAR(zombie.transform()->eulerAngles().y, glm::degrees(std::atan2(-3.0f, 4.0f)) + 360.0f,
                0.01f);

    // The player steps aside; the zombie keeps its line towards where the player was.
    player().SetPlayerBox(false);
    player().transform()->SetPosition(aim + engine::Vector3{-6.0f, 0.0f, 0.0f});
    player().OnTriggerEnter(*player().mainCollider);  // nothing: the figure is no danger to itself
    Zombie* z = &zombie;
    z->OnTriggerEnter(*player().mainCollider);  // a new contact while running changes nothing
    Seconds(0.5);
    const engine::Vector3 run = zombie.transform()->position() - start;
    // A unit vector, so the cross product's length is the sideways drift and the dot product the
    // distance run along the line.
    const engine::Vector3 line = glm::normalize(aim - start);
    // The street lies 5000 units down, where a float's step is about 0.0005.
    EXPECT_NEAR(glm::length(glm::cross(run, line)), 0.0f, 0.02f);
    EXPECT_NEAR(glm::dot(run, line), zombie.zombieSpeed * zombie.time, 0.02f);

    Seconds(9.6);
    EXPECT_FALSE(zombie.gameObject()->activeSelf()) << "gone after 10 s of running";
}

TEST_F(ZombieTest, WhatAZombieRunsAt) {
    struct Case {
        bool driving;
        const char* tag;
        bool runs;
    };
    // Only the tag that matches how the player travels starts a run: Player on foot, Vehicle while
    // driving.
    const Case cases[] = {{false, "Player", true}, {false, "Vehicle", false},
                          {true, "Vehicle", true}, {true, "Player", false},
                          {false, "House", false}, {true, "Obstacle", false}};
    engine::BoxCollider& other = Thing("", "Other", {10.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.driving ? " driving" : " on foot"));
        Zombie& zombie = Of(ZombieAhead({-10.0f, 0.0f, 0.0f}));
        player().isPlayer = !c.driving;
        other.gameObject()->tag = c.tag;
        zombie.OnTriggerEnter(other);
        EXPECT_EQ(zombie.isMove, c.runs);
        zombie.gameObject()->SetActive(false);
    }
}

TEST_F(ZombieTest, GettingAwayOnFootPaysOnlyWhilePlaying) {
    Zombie& zombie = Of(ZombieAhead({20.0f, 0.0f, 0.0f}));
    engine::BoxCollider& figure = *player().mainCollider;
    // Fires one exit and returns the score gained by it, checking that the coins rose by the same
    // amount.
    auto paid = [&] {
        const int score = Score(), coins = Coins();
        zombie.OnTriggerExit(figure);
        EXPECT_EQ(Coins() - coins, Score() - score);
        return Score() - score;
    };
    EXPECT_EQ(paid(), 0) << "on the start screen";
    manager().StartGame();
    ASSERT_EQ(manager().GameState(), GameState::Playing);
    player().SetPlayerBox(false);
    EXPECT_EQ(paid(), 1);
    EXPECT_EQ(paid(), 1) << "every exit pays";
    player().isPlayer = false;
    EXPECT_EQ(paid(), 0) << "in a vehicle";
    // On foot again, so that only the game state can withhold the payment below.
    player().isPlayer = true;
    PlayerController::PlayerHeadingAnEdge.Raise();
    ASSERT_EQ(manager().GameState(), GameState::PreGameOver);
    EXPECT_EQ(paid(), 0) << "during the edge warning";
}

TEST_F(ZombieTest, ACatchingZombieEatsASecondLaterAndComesBackFromThePoolIdle) {
    detectRange = 8.0f;
    engine::BoxCollider& contact = ZombieAhead({0.0f, 0.0f, -4.0f});
    Zombie& zombie = Of(contact);
    Frames(2);
    ASSERT_TRUE(zombie.isMove);
    // The catch goes to the player's handler, and it is this call that halts the zombie.
    player().OnTriggerEnter(contact);  // caught
    EXPECT_FALSE(zombie.isMove);
    EXPECT_FALSE(AnimatorOf(zombie).GetBool("IsMove"));
    EXPECT_EQ(zombie.state, Zombie::State::MOVE) << "halted, not yet idle";
    Seconds(1.05);
    EXPECT_EQ(zombie.state, Zombie::State::IDLE);
    EXPECT_TRUE(AnimatorOf(zombie).GetBool("IsEat"));

    zombie.SetRigidbodyIsKinemticOn();
    // Switching off and on stands for a trip through the pool, which must clear what the meal left
    // behind.
    zombie.gameObject()->SetActive(false);
    zombie.gameObject()->SetActive(true);
    EXPECT_EQ(zombie.state, Zombie::State::IDLE);
    EXPECT_EQ(zombie.time, 0.0f);
    EXPECT_FALSE(zombie.moveToZombie);
    EXPECT_FALSE(AnimatorOf(zombie).GetBool("IsEat"));
    EXPECT_FALSE(AnimatorOf(zombie).GetBool("IsMove"));
}

// Parts are numbered in this order, arm_l 0 and leg_l 1, as swing and range expect. Each pivot is
// near the top of its box, so the part turns from its upper end.
constexpr const char* SHAMBLER = R"({"name": "zombie_test", "parts": [
    {"name": "arm_l", "pivot": [-0.34, 1.36, 0], "boxes": [{"center": [-0.34, 1.1, 0], "size": [0.1, 0.5, 0.1], "color": "#668866"}]},
    {"name": "leg_l", "pivot": [-0.13, 0.8, 0], "boxes": [{"center": [-0.13, 0.4, 0], "size": [0.2, 0.8, 0.2], "color": "#668866"}]}]})";

TEST_F(ZombieTest, ItsPoseReachesAlwaysStridesWhenRunningAndBitesWhenEating) {
    engine::ModelLibrary library;
    ASSERT_FALSE(library.Get(library.Add(engine::Model::FromJson(SHAMBLER, "z.json"))).Empty());
    session->engine().Provide<engine::ModelLibrary>(&library);
    Zombie& zombie = Of(ZombieAhead({30.0f, 0.0f, 0.0f}));
    auto* mesh = zombie.gameObject()->AddComponent<engine::MeshRenderer>();
    mesh->modelName = "zombie_test";
    zombie.gameObject()->AddComponent<ZombiePose>();
    engine::Animator& animator = AnimatorOf(zombie);
    // The signed turn about x in degrees. For -80, glm::angle gives 80 and the axis points to -x,
    // so the product restores the sign. A part without a pose counts as 0.
    auto swing = [&](int part) {
        for (const engine::PartPose& pose : mesh->poses)
            if (pose.part == part)
                return (glm::axis(pose.rotation) * glm::degrees(glm::angle(pose.rotation))).x;
        return 0.0f;
    };
    // Advances the session by 60 frames and returns the spread of the part's angle; a still part
    // gives 0.
    auto range = [&](int part) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            lo = std::min(lo, swing(part));
            hi = std::max(hi, swing(part));
        }
        return hi - lo;
    };
    Frames(1);
    EXPECT_NEAR(swing(0), -80.0f, 0.01f) << "idle: arms reach forward";
    EXPECT_LT(range(1), 0.01f) << "idle: legs still";
    animator.SetBool("IsMove", true);
    EXPECT_GT(range(1), 40.0f);
    animator.SetBool("IsMove", false);
    animator.SetBool("IsEat", true);
    EXPECT_LT(range(1), 0.01f);
    EXPECT_GT(range(0), 30.0f);
    // The library is a local and dies before the fixture's session, so the engine has to drop the
    // pointer first.
    session->engine().Provide<engine::ModelLibrary>(nullptr);
}

}  // namespace
