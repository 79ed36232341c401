// Runs of the real scene, headless, at 60 and 30 fps: the screen edges and the framing of real
// corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Tuning.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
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
        // runner meets none of the street's dangers (a house or a corner's kerb would stop it short
        // of an edge).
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

    // Runs on unsteered for at most `seconds`: the warning window opens (and may close and open
    // again) before the runner dies past the screen's right edge.
    void ExpectWarnedThenDeadPastTheRightEdge(double seconds) {
        std::vector<GameState> states;
        float warnedAt = 0.0f;
        for (int f = 0; f < static_cast<int>(seconds * GetParam()) &&
                        manager().GameState() != GameState::GameOver;
             ++f) {
            session->Step(Dt());
            const GameState s = manager().GameState();
            if (states.empty() || states.back() != s) states.push_back(s);
            if (s == GameState::PreGameOver && warnedAt == 0.0f) warnedAt = PlayerViewport().x;
        }
        ASSERT_GE(states.size(), 3u);
        EXPECT_EQ(states[0], GameState::Playing);
        EXPECT_EQ(states[1], GameState::PreGameOver);
        EXPECT_EQ(states.back(), GameState::GameOver);
        EXPECT_GE(warnedAt, 0.95f);
        EXPECT_GT(PlayerViewport().x, 1.15f);
        EXPECT_TRUE(player().isDead);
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
    ExpectWarnedThenDeadPastTheRightEdge(10.0);
    // Speeds ramp from 0 at 4 per second: x = 2 t squared reaches the edge in about 3.2 s.
    EXPECT_NEAR(Now(), 3.2 + 2 * Dt(), 0.25);
}

// Everything of `tag` that stands now, each with its world box on the ground.
std::vector<std::pair<engine::GameObject*, engine::Bounds>> Standing(engine::World& world,
                                                                     std::string_view tag) {
    std::vector<std::pair<engine::GameObject*, engine::Bounds>> out;
    for (const auto& root : world.roots()) {
        for (engine::BoxCollider* box : root->GetComponentsInChildren<engine::BoxCollider>()) {
            if (box->enabled() && box->gameObject()->tag == tag)
                out.emplace_back(box->gameObject(), box->bounds());
        }
    }
    return out;
}

// Up and down streets have no kerbs: a runner who stops steering between two houses runs on off
// the road, is warned at the screen's edge and dies past it, as at any other edge.
TEST_P(RunScenarioTest, AnUnsteeredRunnerThroughAGapBetweenHousesIsWarnedThenDiesAtTheEdge) {
    player().SetPlayerBox(true);
    engine::World& world = session->engine().world();
    const engine::BoxCollider* figure = player().mainCollider;
    const float half = std::max(figure->size.x, figure->size.z) * 0.5f;
    // Steered down the first street until the runner, let go, would drift clear of every house
    // (on a down street with no lateral speed it moves right as fast as it moves down).
    const auto clearRun = [&] {
        const engine::Vector3 p = player().transform()->position();
        for (const auto& [house, b] : Standing(world, "House")) {
            // Where the diagonal x - px = pz - z crosses the house's box, widened by the runner.
            const float x0 = b.min().x - half, x1 = b.max().x + half;
            const float z0 = b.min().z - half, z1 = b.max().z + half;
            const float from = std::max(x0 - p.x, p.z - z1), to = std::min(x1 - p.x, p.z - z0);
            if (from <= to && to >= 0.0f && from <= 30.0f) return false;
        }
        return true;
    };
    const content::Tuning tuning = content::Tuning::Load(content::Tuning::DefaultFile());
    const float startEnd =
        manager().verticalFirstLand->transform()->position().z + tuning.verticalFirstLand.land.z0;
    int frame = 0;
    for (; frame < 60 * GetParam(); ++frame) {
        if (player().transform()->position().z < startEnd && PlayerViewport().x > 0.45f &&
            clearRun())
            break;
        Steer();
        session->Step(Dt());
        ASSERT_EQ(manager().GameState(), GameState::Playing);
    }
    ASSERT_LT(frame, 60 * GetParam()) << "no gap between houses on the first street";
    // Only the houses are asked about: the zombies and wrecks go.
    for (const char* tag : {"Zombie", "Obstacle"}) {
        for (const auto& [object, b] : Standing(world, tag)) object->SetActive(false);
    }
    player().isLeftSpeed = false;
    player().turnLeftSpeed = 0.0f;
    ExpectWarnedThenDeadPastTheRightEdge(5.0);
    EXPECT_FALSE(engine::Debug::Contains("killed on foot")) << "a contact killed the runner";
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
