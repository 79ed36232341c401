// The corner framing: each new street's table, its finishing condition, and convergence at 30 fps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "tests/player/PlayerFixture.h"

namespace {

using engine::Vector3;
using playertest::PlayerTest;

class CornerFramingTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Past a corner: playing (not a run start), the speeds the street change leaves.
        Announce(GameState::PreGameOver);
        Announce(GameState::Playing);
        camera().cameraMode = CAMERA_MODE::DOWN_MODE;
        player().streetMode = StreetMode::STREET_DOWN;
    }

    // Starts the framing around a corner shown at viewport (cx, cy), the player at (px, py).
    void Frame(StreetMode mode, engine::Vector2 playerAt, engine::Vector2 cornerAt) {
        playerTransform().SetPosition(GroundAt(playerAt.x, playerAt.y));
        corner = GroundAt(cornerAt.x, cornerAt.y);
        framing = camera().StartRoutine(camera().CheckCameraToPlayer(mode, corner));
    }
    bool Framing() { return camera().RunningRoutineCount() > 0; }
    // Frames until the framing is done, at most `limit`; the count, or -1 when it never ends.
    int FramesToFinish(int limit, double dt) {
        for (int n = 0; n < limit; ++n) {
            if (!Framing()) return n;
            Frames(1, dt);
        }
        return Framing() ? -1 : limit;
    }
    Vector3 CornerViewport() { return view().WorldToViewportPoint(corner); }
    float PlayerYaw() { return engine::EulerAngles(playerTransform().rotation()).y; }
    bool RampStarted() {
        return player().RunningRoutineCount() > 0 && player().IsInvoking("CheckCurrentSpeed");
    }

    Vector3 corner{0.0f};
    engine::RoutineHandle framing;
};

struct FramingCase {
    const char* name;
    StreetMode mode;
    engine::Vector2 player;
    engine::Vector2 corner;
    bool finishes;
    CAMERA_MODE camera;
    StreetMode playerMode;
    float waitingYaw;  // checked only while waiting
};

using SM = StreetMode;
using CM = CAMERA_MODE;

// One case at each table's target (finishing at once) and one just outside each band, where the
// first rule that holds decides.
// clang-format off
const std::vector<FramingCase> CASES = {
    {"right: framed",                 SM::STREET_RIGHT, {0.34f, 0.6f}, {0.5f, 0.49f}, true,  CM::RIGHT_MODE, SM::STREET_RIGHT, 0},
    {"right: player too far right",   SM::STREET_RIGHT, {0.36f, 0.6f}, {0.5f, 0.49f}, false, CM::RIGHT_MODE, SM::NONE, 0},
    {"right: player at the left edge runs in",
                                      SM::STREET_RIGHT, {0.05f, 0.6f}, {0.5f, 0.49f}, false, CM::NONE, SM::STREET_RIGHT, 0},
    {"right: corner too high",        SM::STREET_RIGHT, {0.34f, 0.6f}, {0.5f, 0.51f}, false, CM::UP_MODE, SM::NONE, 0},
    {"right: corner too low",         SM::STREET_RIGHT, {0.34f, 0.6f}, {0.5f, 0.47f}, false, CM::DOWN_MODE, SM::NONE, 0},
    {"left: framed",                  SM::STREET_LEFT, {0.66f, 0.6f}, {0.5f, 0.49f}, true,  CM::LEFT_MODE, SM::STREET_LEFT, 0},
    {"left: player too far left",     SM::STREET_LEFT, {0.64f, 0.6f}, {0.5f, 0.49f}, false, CM::LEFT_MODE, SM::NONE, 180},
    {"left: player at the right edge runs in",
                                      SM::STREET_LEFT, {0.95f, 0.6f}, {0.5f, 0.49f}, false, CM::NONE, SM::STREET_LEFT, 180},
    {"left: player too far right",    SM::STREET_LEFT, {0.68f, 0.6f}, {0.5f, 0.49f}, false, CM::RIGHT_MODE, SM::NONE, 180},
    {"down: framed",                  SM::STREET_DOWN, {0.4f, 0.66f}, {0.51f, 0.5f}, true,  CM::DOWN_MODE, SM::STREET_DOWN, 0},
    {"down: corner left of centre",   SM::STREET_DOWN, {0.4f, 0.66f}, {0.49f, 0.5f}, false, CM::LEFT_MODE, SM::NONE, 90},
    {"down: corner right of centre",  SM::STREET_DOWN, {0.4f, 0.66f}, {0.53f, 0.5f}, false, CM::RIGHT_MODE, SM::NONE, 90},
    {"down: player too low",          SM::STREET_DOWN, {0.4f, 0.64f}, {0.51f, 0.5f}, false, CM::DOWN_MODE, SM::NONE, 90},
    {"down: player at the top runs in",
                                      SM::STREET_DOWN, {0.4f, 0.95f}, {0.51f, 0.5f}, false, CM::NONE, SM::STREET_DOWN, 90},
    {"down: player too high",         SM::STREET_DOWN, {0.4f, 0.68f}, {0.51f, 0.5f}, false, CM::UP_MODE, SM::NONE, 90},
    {"up: framed",                    SM::STREET_UP, {0.4f, 0.29f}, {0.51f, 0.5f}, true,  CM::UP_MODE, SM::STREET_UP, 0},
    {"up: framed far below",          SM::STREET_UP, {0.4f, 0.05f}, {0.51f, 0.5f}, true,  CM::UP_MODE, SM::STREET_UP, 0},
    {"up: player too high",           SM::STREET_UP, {0.4f, 0.31f}, {0.51f, 0.5f}, false, CM::UP_MODE, SM::NONE, 270},
    {"up: corner off centre first",   SM::STREET_UP, {0.4f, 0.31f}, {0.55f, 0.5f}, false, CM::RIGHT_MODE, SM::NONE, 270},
};
// clang-format on

TEST_F(CornerFramingTest, TheFirstRuleThatHoldsDecidesAndTheLastFinishes) {
    for (const FramingCase& c : CASES) {
        SCOPED_TRACE(c.name);
        player().StopAllRoutines();
        player().CancelInvoke();
        playerTransform().SetRotation(engine::Euler(0, 33, 0));
        Frame(c.mode, c.player, c.corner);
        EXPECT_EQ(Framing(), !c.finishes);
        EXPECT_EQ(camera().cameraMode, c.camera);
        EXPECT_EQ(player().streetMode, c.playerMode);
        EXPECT_EQ(RampStarted(), c.finishes);
        if (!c.finishes) {
            EXPECT_NEAR(PlayerYaw(), c.waitingYaw, 1e-3f);
            camera().StopRoutine(framing);
        }
    }
    EXPECT_TRUE(engine::Debug::Contains("streetMode = STREET_LEFT"));
    EXPECT_TRUE(engine::Debug::Contains("playerX = 0.6"));
}

TEST_F(CornerFramingTest, NoStreetOnlyRestartsTheRamp) {
    camera().StartRoutine(camera().CheckCameraToPlayer(StreetMode::NONE));
    EXPECT_FALSE(Framing());
    EXPECT_TRUE(RampStarted());
    EXPECT_EQ(camera().cameraMode, CAMERA_MODE::DOWN_MODE);
    EXPECT_EQ(player().streetMode, StreetMode::STREET_DOWN);
    EXPECT_TRUE(engine::Debug::Contains("streetMode = NONE"));
}

// Turning right from a vertical street with the player near the left edge: the camera halts
// while the player runs into the frame, then pans until both bands hold.
TEST_F(CornerFramingTest, ARightTurnFromTheLeftEdgeSettlesBothBands) {
    player().TurnPlayerSpeed(true);
    player().turnRightSpeed = 20.0f;
    Frame(StreetMode::STREET_RIGHT, {0.05f, 0.7f}, {0.5f, 0.6f});
    EXPECT_EQ(camera().cameraMode, CAMERA_MODE::NONE);
    const Vector3 cameraStart = cameraTransform().position();
    while (Framing() && PlayerViewport().x < 0.1f) Frames(1);
    EXPECT_EQ(cameraTransform().position(), cameraStart)
        << "the camera halts while the player runs in";
    EXPECT_EQ(player().streetMode, StreetMode::NONE) << "then the player waits";

    EXPECT_GE(FramesToFinish(600, DT), 0);
    EXPECT_GE(PlayerViewport().x, 0.33f);
    EXPECT_LE(PlayerViewport().x, 0.35f);
    EXPECT_GE(CornerViewport().y, 0.48f);
    EXPECT_LE(CornerViewport().y, 0.5f);
    EXPECT_EQ(player().streetMode, StreetMode::STREET_RIGHT);
}

// At 30 fps a new vertical street's corner moves 0.021 of the width a frame while the camera
// pans at the horizontal street's 20 units/s, more than its 0.02 band: started just left of the
// band, an unbounded step would jump across it and back for ever with the player frozen.
TEST_F(CornerFramingTest, FramingAVerticalStreetFinishesAt30FramesASecond) {
    player().TurnPlayerSpeed(false);
    player().turnDownSpeed = 20.0f;
    const double dt = 1.0 / 30.0;
    Frame(StreetMode::STREET_DOWN, {0.4f, 0.66f}, {0.4999f, 0.5f});
    ASSERT_EQ(camera().cameraMode, CAMERA_MODE::LEFT_MODE);
    const float perFrame =
        view().WorldToViewportPoint(corner + Vector3{20.0f / 30.0f, 0.0f, 0.0f}).x -
        CornerViewport().x;
    ASSERT_GT(perFrame, 0.02f) << "the case must be one that overshoots the band";

    EXPECT_GE(FramesToFinish(90, dt), 0);
    EXPECT_GE(CornerViewport().x, 0.5f);
    EXPECT_LE(CornerViewport().x, 0.52f);
    EXPECT_EQ(camera().cameraMode, CAMERA_MODE::DOWN_MODE);
    EXPECT_EQ(player().streetMode, StreetMode::STREET_DOWN);
}

// A step that would not reach the middle of the band is left alone.
TEST_F(CornerFramingTest, TheFramingStepIsCutOnlyWhereItWouldPassTheMiddleOfTheBand) {
    player().TurnPlayerSpeed(false);
    player().turnDownSpeed = 20.0f;
    Frame(StreetMode::STREET_DOWN, {0.4f, 0.66f}, {0.3f, 0.5f});
    const Vector3 before = cameraTransform().position();
    Frames(1);
    EXPECT_NEAR(before.x - cameraTransform().position().x, 20.0f * static_cast<float>(DT), 1e-4f);
}

}  // namespace
