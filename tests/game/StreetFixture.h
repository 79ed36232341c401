// A small street without the scene: a game manager with its containers, stocked templates,
// wall segments laid out as the street's pieces are, a player and the street's camera, all
// measured from the shipped tuning file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Tuning.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProgramStatic.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameManager.h"
#include "game/GameObjectPool.h"
#include "game/HouseKind.h"
#include "player/PlayerController.h"
#include "player/Zombie.h"
#include "tests/engine/EngineFixture.h"

namespace gametest {

class StreetTest : public enginetest::EngineTest {
  protected:
    static constexpr const char* VEHICLE_NAMES[5] = {"vehicle_SmallCar", "vehicle_Truck",
                                                     "vehicle_DefenceCar", "vehicle_DefenceTruck",
                                                     "vehicle_ArmoredCar"};

    void SetUp() override {
        EngineTest::SetUp();
        engine::ResetProgramStatics();
        engine::Random::InitState(11);

        // The street's camera.
        cameraObject = world().CreateGameObject("Main Camera");
        cameraObject->tag = engine::Camera::MAIN_CAMERA_TAG;
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->fieldOfView = tuning.camera.fieldOfView;
        cameraObject->transform()->SetRotation(engine::Euler(tuning.camera.pitch, 0.0f, 0.0f));
        LookAtPlayerFrom(0.0f);

        playerObject = world().CreateGameObject("Player");
        playerObject->tag = "Player";
        player = playerObject->AddComponent<PlayerController>();

        engine::GameObject* managerObject = world().CreateGameObject("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        // Its start-up would prepare a whole run; the operations are driven by the tests.
        manager->SetEnabled(false);
        manager->playerController = player;
        manager->streetMode = StreetMode::STREET_DOWN;
        manager->houseNumberInOneWall = tuning.street.houseNumberInOneWall;
        manager->houseDistance = tuning.street.houseDistance;
        manager->streetTable = tuning.street.table;
        manager->wallSize = tuning.street.wallSize;
        manager->yLandSize = tuning.street.yLandSize;
        manager->xLandSize = tuning.street.xLandSize;
        manager->InitCheckHouseKind();

        manager->houseManager = world().CreateGameObject("HouseManager");
        for (const char* name : {"Large", "Medium", "Small", "Tall"}) {
            manager->houseManager->CreateChild(name);
        }
        manager->obstaclesManager = world().CreateGameObject("ObstaclesManager");
        manager->zombieManager = world().CreateGameObject("ZombieManager");
        manager->vehicleManager = world().CreateGameObject("VehicleManager");
        for (int i = 0; i < 5; ++i)
            manager->vehicleManager->CreateChild("Category" + std::to_string(i));

        MakeTemplates();
        manager->currentEnv = &env;
        manager->zombieObjectPool = std::make_shared<GameObjectPool>(manager->zombieManager);
    }

    void TearDown() override {
        EngineTest::TearDown();
        templates.clear();
        engine::ResetProgramStatics();
    }

    // Hidden copies in the containers, as the build makes them.
    void Stock(int housesPerClass, int obstacles, int zombies) {
        for (int n = 0; n < housesPerClass; ++n) {
            for (int k = 0; k < 4; ++k) {
                engine::Instantiate(*houseTemplates[k],
                                    manager->houseManager->transform()->GetChild(k))
                    ->SetActive(false);
            }
        }
        for (int n = 0; n < obstacles; ++n) {
            engine::GameObject* o =
                engine::Instantiate(*obstacleTemplate, manager->obstaclesManager->transform());
            o->name += std::to_string(n + 1);
            o->SetActive(false);
        }
        for (int n = 0; n < zombies; ++n) {
            engine::GameObject* z = engine::Instantiate(*zombieTemplate);
            z->SetActive(false);
            manager->zombieObjectPool->AddGameObject(z);
        }
        for (engine::GameObject* v : env.vehicles) {
            engine::Instantiate(*v, manager->vehicleManager->transform()->GetChild(
                                        GameManager::VehicleCategory(v->name)))
                ->SetActive(false);
        }
    }

    // Where the street lays a vertical tile's left wall: the first pair stands on the first tile,
    // one step below the start piece. The right wall is the table's pair offset further.
    engine::Vector3 LeftWallFromTile() const {
        return tuning.verticalFirstLand.leftWall +
               engine::Vector3(0.0f, 0.0f, tuning.street.yLandSize);
    }
    engine::Vector3 RightWallFromTile() const {
        return LeftWallFromTile() + tuning.street.table.pairs.rightWall;
    }
    // Where a right turn lays the first up wall, from the first horizontal tile.
    engine::Vector3 UpWallFromTile() const {
        const StreetTable& t = tuning.street.table;
        return tuning.horizontalFirstLand.rightAnchor + t.toRight.upWall - t.toRight.land;
    }
    // The road's centre line: x on vertical tiles, z on horizontal ones.
    float VerticalRoadCentre() const { return tuning.verticalLand.rect.Center().x; }
    float HorizontalRoadCentre() const { return tuning.horizontalLand.rect.Center().z; }

    // Vertical wall segments as the street lays them on a tile at (0, 0, tileZ), dressed as the
    // scene's: houses from child 0, the lane's edges at the zombie points.
    engine::GameObject* MakeVerticalWall(const std::string& name, float tileZ, bool isRight) {
        engine::GameObject* wall = world().CreateGameObject(name);
        wall->tag = "Wall";
        wall->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, tileZ) +
                                       (isRight ? RightWallFromTile() : LeftWallFromTile()));
        Dress(wall, isRight ? tuning.verticalRightWall : tuning.verticalLeftWall);
        return wall;
    }

    // Horizontal wall segments: the up one at `upPivot`, the down one the table's pair offset
    // from it.
    engine::GameObject* MakeHorizontalWall(const std::string& name, engine::Vector3 upPivot,
                                           bool isUp) {
        engine::GameObject* wall = world().CreateGameObject(name);
        wall->tag = "Wall";
        wall->transform()->SetPosition(isUp ? upPivot
                                            : upPivot + tuning.street.table.pairs.downWall);
        Dress(wall, isUp ? tuning.upWall : tuning.downWall);
        return wall;
    }

    // The camera above the player at `playerZ` on the road centre of a vertical street.
    void LookAtPlayerFrom(float playerZ) {
        cameraObject->transform()->SetPosition(
            {VerticalRoadCentre(), tuning.camera.height, playerZ - tuning.camera.behindStartLine});
    }

    // The ground z on the road centre that the camera shows at viewport height `vy`.
    float GroundZAtViewportY(float vy) const {
        float lo = cameraObject->transform()->position().z - 400.0f;
        float hi = cameraObject->transform()->position().z + 400.0f;
        for (int i = 0; i < 60; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (camera->WorldToViewportPoint({VerticalRoadCentre(), 0.0f, mid}).y < vy)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5f * (lo + hi);
    }

    static std::vector<engine::GameObject*> ChildrenTagged(const engine::GameObject* obj,
                                                           std::string_view tag) {
        std::vector<engine::GameObject*> out;
        for (const auto& c : obj->children()) {
            if (c->CompareTag(tag)) out.push_back(c.get());
        }
        return out;
    }

    const content::Tuning tuning = content::Tuning::Load(content::Tuning::DefaultFile());
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* playerObject = nullptr;
    PlayerController* player = nullptr;
    GameManager* manager = nullptr;
    EnvironmentManager::Environment env;
    engine::GameObject* houseTemplates[4] = {};
    engine::GameObject* zombieTemplate = nullptr;
    engine::GameObject* obstacleTemplate = nullptr;
    std::vector<std::unique_ptr<engine::GameObject>> templates;

  private:
    void Dress(engine::GameObject* wall, const content::Tuning::Wall& layout) {
        wall->CreateChild("HouseAnchor")->transform()->SetLocalPosition(layout.anchor);
        wall->CreateChild("Point")->tag = "Point";
        engine::GameObject* lane = wall->CreateChild("ZombiePoint");
        lane->tag = "ZombiePoint";
        lane->transform()->SetLocalPosition(layout.zombiePoint);
    }

    engine::GameObject* Keep(std::unique_ptr<engine::GameObject> t) {
        templates.push_back(std::move(t));
        return templates.back().get();
    }

    void MakeTemplates() {
        const char* houseNames[4] = {"house_large", "house_medium", "house_small", "house_tall"};
        for (int k = 0; k < 4; ++k) {
            engine::GameObject* h = Keep(engine::GameObject::CreateTemplate(houseNames[k]));
            h->tag = "House";
            h->AddComponent<HouseKind>()->kind = static_cast<HOUSE_KIND>(k);
            houseTemplates[k] = h;
        }
        env.houseLarge = {houseTemplates[0]};
        env.houseMedium = {houseTemplates[1]};
        env.houseSmall = {houseTemplates[2]};
        env.houseTall = {houseTemplates[3]};

        zombieTemplate = Keep(engine::GameObject::CreateTemplate("zombie"));
        zombieTemplate->tag = "Zombie";
        zombieTemplate->AddComponent<Zombie>();
        zombieTemplate->AddComponent<engine::Rigidbody>();
        zombieTemplate->CreateChild("Sensor")->AddComponent<engine::SphereCollider>()->isTrigger =
            true;
        env.zombies = {zombieTemplate};

        obstacleTemplate = Keep(engine::GameObject::CreateTemplate("wreck"));
        obstacleTemplate->tag = "Obstacle";
        obstacleTemplate->AddComponent<engine::Rigidbody>()->isKinematic = true;
        env.brokenCars = {obstacleTemplate};

        for (const char* name : VEHICLE_NAMES) {
            engine::GameObject* v = Keep(engine::GameObject::CreateTemplate(name));
            v->tag = "Vehicle";
            // A truck's contact box, as long as the street's longest vehicle.
            auto* box = v->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->center = {0.0f, 1.0f, 0.0f};
            box->size = {2.4f, 2.0f, 6.5f};
            env.vehicles.push_back(v);
        }
    }
};

}  // namespace gametest
