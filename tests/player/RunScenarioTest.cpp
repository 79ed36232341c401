// Runs of the real scene, headless, at 60 and 30 fps: the screen edges and the framing of real
// corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/input/InputSystem.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"
#include "ui/UIManager.h"

namespace {

class RunScenarioTest : public gametest::SceneTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartRun();
        // These runs are about the screen edges and the corners: without its contact box the
        // runner meets none of the street's dangers (the kerbs would stop it short of an edge).
        player().SetPlayerBox(false);
    }

    // A fresh program whose player has seen the how-to-play panel, so that the start button
    // starts the run at once.
    void StartRun() {
        session.reset();
        storedBefore = {{UIManager::TUTORIAL_AUTO_DISPLAY_PPK, 1}};
        StartSession();
        session->Step(Dt());
        ASSERT_TRUE(session->RunUiOperation("StartGame"));
        ASSERT_EQ(manager().GameState(), GameState::Playing);
    }

    double Dt() const { return 1.0 / GetParam(); }
    PlayerController& player() { return *manager().playerController; }
    engine::Vector3 PlayerViewport() {
        return engine::Camera::main()->WorldToViewportPoint(player().transform()->position());
    }

    // Where a finished framing leaves the new street's corner and the player on the screen.
    void ExpectFramed(StreetMode street) {
        const bool vertical = street == StreetMode::STREET_UP || street == StreetMode::STREET_DOWN;
        const engine::Transform* piece = vertical ? manager().verticalDiagonalLand->transform()
                                                  : manager().horizontalFirstLand->transform();
        const engine::Vector3 corner = engine::Camera::main()->WorldToViewportPoint(
            piece->GetChild(piece->childCount() - 1)->position());
        const engine::Vector3 p = PlayerViewport();
        switch (street) {
            case StreetMode::STREET_RIGHT:
            case StreetMode::STREET_LEFT:
                EXPECT_GE(corner.y, 0.48f);
                EXPECT_LE(corner.y, 0.5f);
                EXPECT_NEAR(p.x, street == StreetMode::STREET_RIGHT ? 0.34f : 0.66f, 0.0101f);
                break;
            case StreetMode::STREET_DOWN:
            case StreetMode::STREET_UP:
                EXPECT_GE(corner.x, 0.5f);
                EXPECT_LE(corner.x, 0.52f);
                if (street == StreetMode::STREET_DOWN) {
                    EXPECT_NEAR(p.y, 0.66f, 0.0101f);
                } else {
                    EXPECT_LE(p.y, 0.3f);
                }
                break;
            case StreetMode::NONE:
                ADD_FAILURE() << "no street";
                break;
        }
    }

    // As a person plays: a tap when the runner drifts towards a side it is already near, so it
    // weaves about the middle of the road (x on vertical streets, y about the framed corner's
    // height on horizontal ones).
    void Steer() {
        const PlayerController& p = player();
        const engine::Vector3 v = PlayerViewport();
        bool tap = false;
        if (p.streetMode == StreetMode::STREET_UP || p.streetMode == StreetMode::STREET_DOWN) {
            const float drift = p.turnRightSpeed - 2.0f * p.turnLeftSpeed;  // world x velocity
            tap = (v.x > 0.6f && drift > 0.0f && !p.isLeftSpeed) ||
                  (v.x < 0.4f && drift < 0.0f && p.isLeftSpeed);
        } else if (p.streetMode != StreetMode::NONE) {
            const float drift = 2.0f * p.turnUpSpeed - p.turnDownSpeed;  // world z velocity
            tap = (v.y > 0.56f && drift > 0.0f && p.isUpSpeed) ||
                  (v.y < 0.42f && drift < 0.0f && !p.isUpSpeed);
        }
        if (!tap) return;
        engine::InputEvent e;
        e.type = engine::InputEventType::Tap;
        session->input().Push(e);
    }
};

TEST_P(RunScenarioTest, AnUnsteeredRunnerWarnsAtTheRightEdgeThenDiesPastIt) {
    std::vector<GameState> states;
    float warnedAt = 0.0f;
    for (int frame = 0; frame < 10 * GetParam() && manager().GameState() != GameState::GameOver;
         ++frame) {
        session->Step(Dt());
        const GameState s = manager().GameState();
        if (states.empty() || states.back() != s) states.push_back(s);
        if (s == GameState::PreGameOver && warnedAt == 0.0f) warnedAt = PlayerViewport().x;
    }
    // The warning window opens (and may close and open again) before the death.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0], GameState::Playing);
    EXPECT_EQ(states[1], GameState::PreGameOver);
    EXPECT_EQ(states.back(), GameState::GameOver);
    EXPECT_GE(warnedAt, 0.95f);
    EXPECT_GT(PlayerViewport().x, 1.15f);
    EXPECT_TRUE(player().isDead);
    // Speeds ramp from 0 at 4 per second: x = 2 t squared reaches the edge in about 3.2 s.
    EXPECT_NEAR(Now(), 3.2 + 2 * Dt(), 0.25);
}

// Three streets after the first, each framed: the framing ends when the camera travels along
// the new street and the runner runs along it, with the corner and the runner in their bands.
TEST_P(RunScenarioTest, ASteeredRunnerTurnsCornersAndEveryFramingEnds) {
    const CameraController& camera = *manager().cameraController;
    const double start = Now();
    StreetMode street = manager().streetMode;
    double framingSince = -1.0;
    double longestFraming = 0.0;
    int framings = 0;
    while (Now() - start < 90.0 && manager().GameState() != GameState::GameOver && framings < 3) {
        Steer();
        session->Step(Dt());
        if (manager().streetMode != street) {
            street = manager().streetMode;
            framingSince = Now();
        }
        if (framingSince < 0.0) continue;
        const bool framed = player().streetMode == street &&
                            static_cast<int>(camera.cameraMode) == static_cast<int>(street);
        if (framed) {
            SCOPED_TRACE(ToString(street));
            ExpectFramed(street);
            longestFraming = std::max(longestFraming, Now() - framingSince);
            framingSince = -1.0;
            ++framings;
        }
        if (framingSince >= 0.0) {
            ASSERT_LT(Now() - framingSince, 10.0)
                << "the framing of " << ToString(street) << " never ends";
        }
    }
    EXPECT_NE(manager().GameState(), GameState::GameOver);
    EXPECT_EQ(framings, 3);
    EXPECT_LT(longestFraming, 5.0);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RunScenarioTest, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& rate) {
                             return std::to_string(rate.param) + "fps";
                         });

}  // namespace
