// The street as the real scene "Main" hands it to the game manager, and the camera's first view.
#include <gtest/gtest.h>

#include "content/GroundPlane.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class StreetSceneTest : public gametest::SceneTest {
  protected:
    void Start(int human = 0) {
        storedBefore = {{"KORMI_CURRENT_HUMAN", human}};
        StartSession();
        Frames(1);
    }
    static std::string ModelOf(const GameObject* o) {
        const auto* mesh = o->GetComponent<engine::MeshRenderer>();
        return mesh ? mesh->modelName : "";
    }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(StreetSceneTest, TheManagerGetsEveryPieceAndContainerWhereTheStartAreaNeedsThem) {
    Start();
    GameManager& m = manager();
    for (GameObject* piece :
         {m.verticalFirstLand, m.verticalLeftWall, m.verticalRightWall, m.upWall, m.downWall,
          m.verticalLandPrefab, m.horizontalLandPrefab, m.horizontalFirstLand,
          m.verticalDiagonalLand, m.mainHouse, m.houseManager, m.obstaclesManager, m.zombieManager,
          m.vehicleManager}) {
        ASSERT_NE(piece, nullptr);
    }
    // Far below z = 0, with the start line as its last child and the first wall pair on the
    // first tile below it.
    ExpectNear(m.verticalFirstLand->transform()->position(), {0, 0, -5000});
    const engine::Transform* start = m.verticalFirstLand->transform();
    ExpectNear(start->GetChild(start->childCount() - 1)->position(), {1, 0, -5004});
    const Vector3 left = m.verticalLeftWall->transform()->position();
    ExpectNear(left, {-10.9f, 0, -5051.5f});
    // As far apart as the street table pairs them.
    ExpectNear(m.verticalRightWall->transform()->position(), left + m.streetTable.pairs.rightWall);
    ExpectNear(m.mainHouse->transform()->position(), {1, 0, -4990});
    ExpectNear(m.playerController->transform()->position(), {1, 0, -5004});

    EXPECT_EQ(m.houseManager->transform()->childCount(), 4);
    EXPECT_EQ(m.vehicleManager->transform()->childCount(), 5);
    EXPECT_TRUE(m.verticalLandPrefab->IsTemplate());
    EXPECT_FALSE(m.verticalLeftWall->IsTemplate()) << "the first wall pair is part of the scene";
    EXPECT_FALSE(m.horizontalFirstLand->activeSelf()) << "a corner waits hidden for its street end";
    EXPECT_FALSE(m.verticalDiagonalLand->activeSelf());

    // The street's tuning comes from the file, not the component's own defaults.
    EXPECT_EQ(m.houseNumberInOneWall, 4.0f);
    EXPECT_EQ(m.houseDistance, 7.0f);
    EXPECT_EQ(m.wallNumber, 3);
}

TEST_F(StreetSceneTest, TheCameraShowsThePlayerAtTwoThirdsUpWithTheRoadEdgesNearTheScreenSides) {
    Start();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 9.0f / 16.0f);
    const Vector3 player = manager().playerController->transform()->position();
    const Vector3 seen = camera->WorldToViewportPoint(player);
    EXPECT_NEAR(seen.x, 0.5f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.66f, 0.005f);
    // The road is 24 wide around x 1; its edges sit near 0.12 and 0.88 at the player's height.
    EXPECT_NEAR(camera->WorldToViewportPoint({-11.0f, 0.0f, player.z}).x, 0.12f, 0.01f);
    EXPECT_NEAR(camera->WorldToViewportPoint({13.0f, 0.0f, player.z}).x, 0.88f, 0.01f);
    // The start building is in view at the top, not yet past the 1.5 at which it is hidden.
    const float houseY =
        camera->WorldToViewportPoint(manager().mainHouse->transform()->position()).y;
    EXPECT_GT(houseY, 0.9f);
    EXPECT_LT(houseY, 1.5f);
}

TEST_F(StreetSceneTest, TheSelectedHumansEnvironmentDressesTheStartAndColoursTheView) {
    // The fourth human, the cop, brings the night.
    Start(3);
    const EnvironmentManager::Environment& night = *manager().currentEnv;
    ASSERT_NE(night.mainHouse, nullptr);
    EXPECT_EQ(ModelOf(manager().mainHouse), "mainhouse_night");
    engine::Camera* camera = engine::Camera::main();
    EXPECT_EQ(camera->skyTopColor, night.skyboxTopColor);
    EXPECT_EQ(camera->skyBottomColor, night.skyboxBottomColor);
    EXPECT_TRUE(camera->fog.enabled);

    auto* ground = session->engine().world().FindObjectOfType<GroundPlane>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->GetComponent<engine::MeshRenderer>()->tint,
              engine::Vector4(night.planeColor) / 255.0f);
    // The start buildings beside the road wear the night's houses.
    const engine::Transform* start = manager().verticalFirstLand->transform();
    bool nightFacade = false;
    for (int i = 0; i < start->childCount(); ++i) {
        for (const auto& facade : start->GetChild(i)->gameObject()->children()) {
            nightFacade = nightFacade || ModelOf(facade.get()).find("house_night_") == 0;
        }
    }
    EXPECT_TRUE(nightFacade);
}

TEST_F(StreetSceneTest, TheGroundKeepsUnderTheCameraAtItsOwnHeight) {
    Start();
    auto* ground = session->engine().world().FindObjectOfType<GroundPlane>();
    ASSERT_NE(ground, nullptr);
    const float height = ground->transform()->position().y;
    engine::Transform* camera = engine::Camera::main()->transform();
    camera->SetPosition(camera->position() + Vector3(37.0f, 0.0f, -120.0f));
    Frames(1);
    const Vector3 at = ground->transform()->position();
    EXPECT_NEAR(at.x, camera->position().x, 1e-3f);
    EXPECT_NEAR(at.z, camera->position().z, 1e-3f);
    EXPECT_EQ(at.y, height);

    // Tiled, so that fog worked out at box corners matches the road's; flat, so shadows lie on it.
    const engine::Model model = GroundPlane::MakeModel(200.0f, 20.0f);
    EXPECT_EQ(model.BoxCount(), 100u);
    EXPECT_TRUE(model.IsFlat());
    EXPECT_NEAR(model.BoundsMax().x - model.BoundsMin().x, 200.0f, 1e-3f);
}

}  // namespace
