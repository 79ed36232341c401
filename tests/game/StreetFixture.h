// A small street without the scene: a game manager with its containers, stocked templates,
// wall segments laid out as the street's pieces are, a player and the street's camera.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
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
        GameManager::ResetStatics();
        engine::Random::InitState(11);

        // The street's camera: 76 high, pitched 87 degrees, 40 degrees tall, 12.9 behind the
        // player.
        cameraObject = world().CreateGameObject("Main Camera");
        cameraObject->tag = engine::Camera::MAIN_CAMERA_TAG;
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
        cameraObject->transform()->SetRotation(engine::Euler(87.0f, 0.0f, 0.0f));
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
        manager->houseNumberInOneWall = 4.0f;
        manager->houseDistance = 7.0f;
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
        GameManager::ResetStatics();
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

    // Vertical wall segments as the street lays them: left pivot = tile + (-10.9, 0, -11.5), the
    // right one 31.38 further; houses from child 0, the lane's edges at the zombie points.
    engine::GameObject* MakeVerticalWall(const std::string& name, float tileZ, bool isRight) {
        engine::GameObject* wall = world().CreateGameObject(name);
        wall->tag = "Wall";
        const float x = isRight ? 20.48f : -10.9f;
        wall->transform()->SetPosition({x, 0.0f, tileZ - 11.5f});
        wall->CreateChild("HouseAnchor")
            ->transform()
            ->SetLocalPosition({isRight ? -7.48f : -0.1f, 0.0f, 5.8f});
        wall->CreateChild("Point")->tag = "Point";
        engine::GameObject* lane = wall->CreateChild("ZombiePoint");
        lane->tag = "ZombiePoint";
        lane->transform()->SetLocalPosition({isRight ? -9.48f : 1.9f, 0.0f, 0.0f});
        return wall;
    }

    // Horizontal wall segments: the up pivot 24.4 above the road centre, the down one
    // (-4.2, 0, -48.8) from it.
    engine::GameObject* MakeHorizontalWall(const std::string& name, engine::Vector3 upPivot,
                                           bool isUp) {
        engine::GameObject* wall = world().CreateGameObject(name);
        wall->tag = "Wall";
        wall->transform()->SetPosition(isUp ? upPivot
                                            : upPivot + engine::Vector3(-4.2f, 0.0f, -48.8f));
        wall->CreateChild("HouseAnchor")
            ->transform()
            ->SetLocalPosition(isUp ? engine::Vector3(-12.5f, 0.0f, -9.4f)
                                    : engine::Vector3(-8.3f, 0.0f, 9.4f));
        wall->CreateChild("Point")->tag = "Point";
        engine::GameObject* lane = wall->CreateChild("ZombiePoint");
        lane->tag = "ZombiePoint";
        lane->transform()->SetLocalPosition(isUp ? engine::Vector3(0.0f, 0.0f, -5.4f)
                                                 : engine::Vector3(0.0f, 0.0f, 10.4f));
        return wall;
    }

    // The camera above the player at `playerZ` on the road centre of a vertical street.
    void LookAtPlayerFrom(float playerZ) {
        cameraObject->transform()->SetPosition({1.0f, 76.0f, playerZ - 12.9f});
    }

    // The ground z on the road centre that the camera shows at viewport height `vy`.
    float GroundZAtViewportY(float vy) const {
        float lo = cameraObject->transform()->position().z - 400.0f;
        float hi = cameraObject->transform()->position().z + 400.0f;
        for (int i = 0; i < 60; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (camera->WorldToViewportPoint({1.0f, 0.0f, mid}).y < vy)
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
            env.vehicles.push_back(v);
        }
    }
};

}  // namespace gametest
