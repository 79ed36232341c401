// The camera's travel by state and mode, the shake, the two speed corrections and the blur switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/BlurEffect.h"
#include "engine/Math.h"
#include "tests/player/PlayerFixture.h"

namespace {

using engine::Vector3;
using playertest::PlayerTest;

class CameraTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Standing still: the player's own movement does not blur what the camera does.
        player().stop = true;
        player().turnRightSpeed = 12.0f;
        player().turnDownSpeed = 18.0f;
    }
    // A playing state that is not a run start, so no ramp changes the speeds.
    void Play() {
        Announce(GameState::PreGameOver);
        Announce(GameState::Playing);
    }
    Vector3 Step() {
        const Vector3 before = cameraTransform().position();
        Frames(1);
        return cameraTransform().position() - before;
    }
};

TEST_F(CameraTest, TravelsAlongItsModeAtThePlayersForwardSpeedExceptInPrepareAndGameOver) {
    struct Case {
        CAMERA_MODE mode;
        Vector3 perSecond;
    };
    const std::vector<Case> cases = {
        {CAMERA_MODE::UP_MODE, {0, 0, 12}},    {CAMERA_MODE::DOWN_MODE, {0, 0, -12}},
        {CAMERA_MODE::RIGHT_MODE, {18, 0, 0}}, {CAMERA_MODE::LEFT_MODE, {-18, 0, 0}},
        {CAMERA_MODE::NONE, {0, 0, 0}},
    };
    camera().cameraSpeed = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        camera().cameraMode = c.mode;
        EXPECT_EQ(Step(), Vector3(0.0f)) << "Prepare";
        Announce(GameState::PreGameOver);
        const Vector3 step = Step();
        // Within the rounding of positions near z -5000.
        EXPECT_NEAR(glm::length(step - c.perSecond * 1.5f * static_cast<float>(DT)), 0.0f, 1e-3f);
        Play();
        EXPECT_NEAR(glm::length(Step() - step), 0.0f, 1e-3f) << "the same while playing";
        Announce(GameState::GameOver);
        EXPECT_EQ(Step(), Vector3(0.0f)) << "GameOver";
        Announce(GameState::Prepare);
    }
}

// In Prepare the camera does not travel, so what moves it is the shake alone.
TEST_F(CameraTest, AShakeLastsAThirdOfASecondWithinItsRadiusAndEndsWhereItBegan) {
    struct Case {
        CAMERA_MODE mode;
        float radius;
    };
    for (const Case c : {Case{CAMERA_MODE::DOWN_MODE, 0.14f}, Case{CAMERA_MODE::UP_MODE, 0.14f},
                         Case{CAMERA_MODE::RIGHT_MODE, 0.1f}, Case{CAMERA_MODE::LEFT_MODE, 0.1f},
                         Case{CAMERA_MODE::NONE, 0.0f}}) {
        SCOPED_TRACE(ToString(c.mode));
        camera().cameraMode = c.mode;
        const Vector3 centre = cameraTransform().position();
        camera().ShakeCamera();
        int shaken = 0;
        float farthest = 0.0f;
        while (camera().RunningRoutineCount() > 0 && shaken < 100) {
            farthest = std::max(farthest, engine::Distance(cameraTransform().position(), centre));
            Frames(1);
            ++shaken;
        }
        EXPECT_GE(shaken, 20);
        EXPECT_LE(shaken, 21) << "0.1 / 0.3 s at 60 frames a second";
        EXPECT_LE(farthest, c.radius + 1e-5f);
        if (c.radius > 0.0f) {
            EXPECT_GT(farthest, c.radius * 0.3f);
        }
        EXPECT_EQ(cameraTransform().position(), centre);
    }
}

TEST_F(CameraTest, AShakeInAVehicleStartsTheVehicleCorrectionAndOnFootItDoesNot) {
    camera().cameraMode = CAMERA_MODE::DOWN_MODE;
    playerTransform().SetPosition(GroundAt(0.5f, 0.5f));  // below its band: the camera hurries
    camera().ShakeCamera();
    Frames(25);
    EXPECT_TRUE(camera().checkCamera);
    EXPECT_EQ(camera().cameraSpeed, 1.0f);

    player().isPlayer = false;
    camera().ShakeCamera();
    Frames(25);
    EXPECT_FALSE(camera().checkCamera);
    EXPECT_EQ(camera().cameraSpeed, 3.0f);
    EXPECT_EQ(camera().RunningRoutineCount(), 1u);
}

TEST_F(CameraTest, TheVehicleCorrectionSettlesInItsBandAndYieldsToTheChangeBackToFoot) {
    player().isPlayer = false;
    camera().cameraMode = CAMERA_MODE::DOWN_MODE;
    playerTransform().SetPosition(GroundAt(0.5f, 0.66f));
    camera().StartRoutine(camera().CheckCameraToVehicle());
    EXPECT_EQ(camera().cameraSpeed, 1.5f) << "settled at once";
    EXPECT_TRUE(camera().checkCamera);
    EXPECT_EQ(camera().RunningRoutineCount(), 0u);

    playerTransform().SetPosition(GroundAt(0.5f, 0.8f));
    camera().StartRoutine(camera().CheckCameraToVehicle());
    EXPECT_EQ(camera().cameraSpeed, 1.0f) << "ahead of its band: the camera slows";
    EXPECT_FALSE(camera().checkCamera);
    player().isPlayer = true;
    Frames(1);
    EXPECT_TRUE(camera().checkCamera);
    EXPECT_EQ(camera().RunningRoutineCount(), 0u);
    EXPECT_EQ(camera().cameraSpeed, 1.0f) << "left as it was last set";

    camera().cameraMode = CAMERA_MODE::NONE;
    camera().StartRoutine(camera().CheckCameraToVehicle());
    EXPECT_TRUE(camera().checkCamera);
    EXPECT_EQ(camera().RunningRoutineCount(), 0u);
}

// The player starts at viewport y 0.66 (startPlayerPosY); after a drive it is back within 0.01
// above that before the camera returns to its plain speed.
TEST_F(CameraTest, TheCorrectionAfterADriveBringsThePlayerBackToItsStartHeight) {
    EXPECT_NEAR(camera().startPlayerPosY, 0.66f, 0.005f);
    Play();
    camera().cameraMode = CAMERA_MODE::DOWN_MODE;
    // Running straight down the street: half the lateral speed cancels the drift.
    PlayerController& p = player();
    p.stop = false;
    p.streetMode = StreetMode::STREET_DOWN;
    p.turnLeftSpeed = p.turnRightSpeed * 0.5f;
    p.isLeftSpeed = true;
    p.currentSpeedFactor = 0.0f;
    playerTransform().SetPosition(GroundAt(0.5f, 0.75f));
    camera().ShakeCamera();
    camera().CheckCameraPlayer();  // ends the shake where it stood
    EXPECT_EQ(camera().RunningRoutineCount(), 1u);
    EXPECT_EQ(camera().cameraSpeed, 0.8f);
    int frames = 0;
    while (!camera().checkCamera && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_EQ(camera().cameraSpeed, 1.0f);
    const float y = PlayerViewport().y;
    EXPECT_GE(y, camera().startPlayerPosY);
    EXPECT_LE(y, camera().startPlayerPosY + 0.01f);
}

TEST_F(CameraTest, TheBlurIsOffFromStartUpAndSwitchable) {
    ASSERT_NE(camera().blurComp, nullptr);
    EXPECT_FALSE(camera().blurComp->IsBlurring());
    camera().EnableBlur();
    EXPECT_TRUE(camera().blurComp->IsBlurring());
    camera().DisableBlur();
    EXPECT_FALSE(camera().blurComp->IsBlurring());
}

TEST_F(CameraTest, StartsAtTheStreetPoseWithThePlayerAtTwoThirdsOfTheHeight) {
    const Vector3 p = PlayerViewport();
    EXPECT_NEAR(p.x, 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 0.66f, 0.005f);
    EXPECT_NEAR(view().aspect(), 9.0f / 16.0f, 1e-3f);
    // 31 units across at the player's row, as the street's house rows expect.
    EXPECT_NEAR(GroundAt(1.0f, 0.66f).x - GroundAt(0.0f, 0.66f).x, 31.0f, 0.5f);
}

}  // namespace
