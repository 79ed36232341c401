// The player's velocity and yaw on every street and form, the steering tap, the screen edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Math.h"
#include "tests/player/PlayerFixture.h"

namespace {

using engine::Vector3;
using playertest::PlayerTest;

struct MoveCase {
    const char* name;
    StreetMode mode;
    bool onFoot;
    float forward;  // turnRightSpeed on vertical streets, turnDownSpeed on horizontal ones
    float lateral;  // turnLeftSpeed / turnUpSpeed
    Vector3 velocity;
    float yaw;
};

// Velocities from the street table: on foot (R - 2L, 0, -R) down, (R - 2L, 0, R) up,
// (D, 0, 2U - D) right, (-D, 0, 2U - D) left; in a vehicle x and z scale by 1.05 / 2.1 and 1.5.
// Yaws at the ends of the swing are the fixed ones (lateral 0: angle 0; lateral at maxSpeed:
// 90 on foot, 70 driving); in between, the angle between forward part and velocity, worked by
// hand: atan(21 / 30) = 34.99 and acos(0.94868) = 18.43.
const std::vector<MoveCase> MOVES = {
    {"down, foot, lateral 0", StreetMode::STREET_DOWN, true, 20, 0, {20, 0, -20}, 45},
    {"down, foot, lateral max", StreetMode::STREET_DOWN, true, 20, 20, {-20, 0, -20}, 135},
    {"down, foot, lateral 5", StreetMode::STREET_DOWN, true, 20, 5, {10, 0, -20}, 63.43f},
    {"down, vehicle, lateral 0", StreetMode::STREET_DOWN, false, 20, 0, {21, 0, -30}, 60},
    {"down, vehicle, lateral max", StreetMode::STREET_DOWN, false, 20, 20, {-21, 0, -30}, 130},
    {"up, foot, lateral 0", StreetMode::STREET_UP, true, 20, 0, {20, 0, 20}, 315},
    {"up, foot, lateral max", StreetMode::STREET_UP, true, 20, 20, {-20, 0, 20}, 225},
    {"up, vehicle, lateral 10", StreetMode::STREET_UP, false, 20, 10, {0, 0, 30}, 280.01f},
    {"right, foot, lateral 0", StreetMode::STREET_RIGHT, true, 20, 0, {20, 0, -20}, 45},
    {"right, foot, lateral max", StreetMode::STREET_RIGHT, true, 20, 20, {20, 0, 20}, -45},
    {"right, vehicle, lateral 10", StreetMode::STREET_RIGHT, false, 20, 10, {30, 0, 0}, 10.01f},
    {"left, foot, lateral 0", StreetMode::STREET_LEFT, true, 20, 0, {-20, 0, -20}, 135},
    {"left, foot, lateral max", StreetMode::STREET_LEFT, true, 20, 20, {-20, 0, 20}, 225},
    {"left, vehicle, lateral max", StreetMode::STREET_LEFT, false, 20, 20, {-30, 0, 21}, 205},
};

bool IsVertical(StreetMode mode) {
    return mode == StreetMode::STREET_UP || mode == StreetMode::STREET_DOWN;
}

TEST_F(PlayerTest, VelocityAndYawFollowTheStreetTableInBothForms) {
    for (const MoveCase& c : MOVES) {
        SCOPED_TRACE(c.name);
        PlayerController& p = player();
        p.streetMode = c.mode;
        p.isPlayer = c.onFoot;
        // No swing, and flags that hold the lateral speed where it is (at 0, or at its limit).
        p.currentSpeedFactor = 0.0f;
        const bool rising = c.lateral > 0.0f;
        if (IsVertical(c.mode)) {
            p.turnRightSpeed = c.forward;
            p.turnLeftSpeed = c.lateral;
            p.isLeftSpeed = rising;
        } else {
            p.turnDownSpeed = c.forward;
            p.turnUpSpeed = c.lateral;
            p.isUpSpeed = rising;
        }
        const Vector3 before = playerTransform().position();
        Frames(1);
        const Vector3 velocity = (playerTransform().position() - before) / static_cast<float>(DT);
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-2f);
        EXPECT_NEAR(velocity.y, 0.0f, 1e-6f);
        EXPECT_NEAR(velocity.z, c.velocity.z, 1e-2f);
        EXPECT_NEAR(p.rotateAngle, c.yaw, 1e-2f);
        EXPECT_LT(engine::Angle(playerTransform().rotation(), engine::Euler(0, c.yaw, 0)), 0.05f);
        // Back near the middle of the picture for the next case.
        playerTransform().SetPosition(GroundAt(0.5f, 0.66f));
    }
}

TEST_F(PlayerTest, TheLateralSpeedSwingsAtTheFactorAndOvershootsForOneFrameOnly) {
    PlayerController& p = player();
    p.streetMode = StreetMode::STREET_DOWN;
    p.currentSpeedFactor = 60.0f;  // one unit a frame
    p.turnLeftSpeed = 19.5f;
    p.isLeftSpeed = true;
    Frames(1);
    EXPECT_FLOAT_EQ(p.turnLeftSpeed, 20.5f) << "tested before the step: passes maxSpeed";
    Frames(1);
    EXPECT_FLOAT_EQ(p.turnLeftSpeed, 20.0f) << "clamped the next frame";

    p.isLeftSpeed = false;
    p.turnLeftSpeed = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(p.turnLeftSpeed, -0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(p.turnLeftSpeed, 0.0f);
}

TEST_F(PlayerTest, TwoPressesInOneFrameAreOneAndAPressInNoneIsLost) {
    PlayerController& p = player();
    p.streetMode = StreetMode::STREET_DOWN;
    Tap();
    Tap();
    Frames(1);
    EXPECT_TRUE(p.isLeftSpeed);

    p.streetMode = StreetMode::NONE;
    Tap();
    Frames(1);
    p.streetMode = StreetMode::STREET_DOWN;
    Frames(1);
    EXPECT_TRUE(p.isLeftSpeed) << "the press while the camera framed a corner was not kept";

    p.streetMode = StreetMode::STREET_LEFT;
    Tap();
    Frames(1);
    EXPECT_FALSE(p.isUpSpeed) << "a horizontal street swaps its own flag";
    EXPECT_TRUE(p.isLeftSpeed);
}

TEST_F(PlayerTest, AStoppedPlayerStillSteersButNeitherMovesNorTurns) {
    PlayerController& p = player();
    p.streetMode = StreetMode::STREET_DOWN;
    p.turnRightSpeed = 20.0f;
    p.currentSpeedFactor = 6.0f;
    p.stop = true;
    const Vector3 before = playerTransform().position();
    const engine::Quaternion turn = playerTransform().rotation();
    Tap();
    Frames(10);
    EXPECT_TRUE(p.isLeftSpeed);
    EXPECT_NEAR(p.turnLeftSpeed, 1.0f, 1e-4f);
    EXPECT_EQ(playerTransform().position(), before);
    EXPECT_LT(engine::Angle(playerTransform().rotation(), turn), 1e-3f);
}

TEST_F(PlayerTest, GameOverFreezesThePlayerEntirely) {
    PlayerController& p = player();
    p.streetMode = StreetMode::STREET_DOWN;
    p.turnRightSpeed = 20.0f;
    Announce(GameState::GameOver);
    const Vector3 before = playerTransform().position();
    Tap();
    Frames(5);
    EXPECT_EQ(playerTransform().position(), before);
    EXPECT_FALSE(p.isLeftSpeed);
}

class PlayerEdgeTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        _edge = PlayerController::PlayerHeadingAnEdge.Add([this] { ++edges; });
        _died = PlayerController::PlayerDied.Add([this] { ++deaths; });
        // Standing still: every speed is 0 before the run starts.
        player().streetMode = StreetMode::STREET_DOWN;
        camera().cameraMode = CAMERA_MODE::DOWN_MODE;
    }
    int edges = 0;
    int deaths = 0;

  private:
    engine::HandlerId _edge = 0;
    engine::HandlerId _died = 0;
};

TEST_F(PlayerEdgeTest, HeadingForAnEdgeIsRaisedInEveryFrameByTheVerticalLateralSpeed) {
    PlacePlayerAtViewportX(0.95f, true);
    player().streetMode = StreetMode::STREET_RIGHT;  // judged by turnLeftSpeed on every street
    Frames(12);
    EXPECT_EQ(edges, 12);

    player().turnLeftSpeed = 1.0f;  // swinging away from the right edge
    player().isLeftSpeed = true;
    Frames(3);
    EXPECT_EQ(edges, 12);

    PlacePlayerAtViewportX(0.05f);
    Frames(3);
    EXPECT_EQ(edges, 15);
    EXPECT_EQ(deaths, 0);
}

TEST_F(PlayerEdgeTest, LeavingTheScreenKillsOncePastTheThresholdAndNotOnIt) {
    PlacePlayerAtViewportX(1.15f);
    Frames(5);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(player().stop);

    const Vector3 cameraBefore = cameraTransform().position();
    PlacePlayerAtViewportX(1.16f);
    Frames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player().stop);
    EXPECT_TRUE(player().isDead);
    EXPECT_EQ(CrashPlays(), 1);
    EXPECT_NE(cameraTransform().position(), cameraBefore) << "the camera shakes";

    Frames(5);
    player().Die();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(CrashPlays(), 1);
}

TEST_F(PlayerEdgeTest, LeavingTheLeftSideKillsToo) {
    PlacePlayerAtViewportX(-0.16f);
    Frames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(CrashPlays(), 1);
}

}  // namespace
