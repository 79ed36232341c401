// Boarding a vehicle, getting out at a good place, and the scheduled steps back to running on foot.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "tests/player/ContactFixture.h"

namespace {

using contacttest::ContactTest;

TEST_F(ContactTest, EachKindHasItsTimeLimitAndGoesBackToItsGroup) {
    struct Case {
        const char* name;
        float limit;
        int group;
    };
    const Case cases[] = {{"SmallCar_1", 7.0f, 0},    {"Truck_1", 9.0f, 1},
                          {"DefenceCar_1", 11.0f, 2}, {"DefenceTruck_1", 13.0f, 3},
                          {"ArmoredCar_1", 15.0f, 4}, {"Bus", 0.0f, 0}};
    UIManager& ui = *manager().uiManager;
    std::vector<float> announced;
    const engine::HandlerId id = PlayerController::Boarded.Add(
        [&](std::string_view, float limit) { announced.push_back(limit); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.limitTimeText->text.clear();
        engine::GameObject* vehicle = Drive(c.name);
        EXPECT_EQ(ui.limitTimeText->gameObject()->activeSelf(), c.limit > 0.0f);
        if (c.limit > 0.0f) {
            // The countdown's first step runs at once.
            EXPECT_EQ(ui.limitTimeText->text, std::to_string(static_cast<int>(c.limit)));
            EXPECT_NEAR(ui.limitTime, c.limit - 0.02f, 1e-4f);
        }
        ui.SetLimitTimeOff();
        ui.StopCalculatingLimitTime();
        PlaceAtViewport(0.5f, 0.66f);
        player().CheckVehiclePos();
        ASSERT_TRUE(player().isPlayer);
        EXPECT_EQ(vehicle->transform()->parent(),
                  manager().vehicleManager->transform()->GetChild(c.group));
        EXPECT_TRUE(vehicle->activeSelf());
    }
    PlayerController::Boarded.Remove(id);
    EXPECT_EQ(announced, (std::vector<float>{7.0f, 9.0f, 11.0f, 13.0f, 15.0f, 0.0f}));
}

TEST_F(ContactTest, BoardingKeepsTheVehicleWhereItStandsAndHeadsForTheMiddle) {
    PlaceAtViewport(0.7f, 0.66f);
    const engine::Vector3 at = PlayerPosition() + engine::Vector3{0.5f, 0.0f, 0.0f};
    engine::GameObject* vehicle = engine::CurrentWorld().CreateGameObject("Truck_7");
    vehicle->tag = "Vehicle";
    vehicle->transform()->SetPosition(at);
    auto* box = vehicle->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    player().streetMode = StreetMode::STREET_DOWN;
    player().OnTriggerEnter(*box);
    player().stop = true;

    EXPECT_FALSE(player().isPlayer);
    EXPECT_FALSE(player().main->activeSelf());
    EXPECT_FALSE(player().mainCollider->enabled());
    EXPECT_EQ(vehicle->transform()->parent(), player().transform());
    // Not moved onto the player: it keeps its distance, and turns about the player with it.
    EXPECT_NEAR(glm::distance(vehicle->transform()->position(), PlayerPosition()), 0.5f, 1e-3f);
    EXPECT_NEAR(vehicle->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(player().isLeftSpeed) << "right of the middle: the swing heads left";
    EXPECT_FLOAT_EQ(player().rotateAngle, 90.0f);
    EXPECT_FLOAT_EQ(manager().cameraController->cameraSpeed, 1.5f);
    EXPECT_FALSE(manager().uiManager->vehicleMark->activeSelf());
    EXPECT_FALSE(box->enabled()) << "the boarding contact cannot repeat";
    Seconds(0.15);
    EXPECT_FALSE(box->enabled());
    Seconds(0.1);
    EXPECT_TRUE(box->enabled()) << "from 0.2 s the vehicle's box is the player's";
}

TEST_F(ContactTest, GettingOutWaitsUpToTwoSecondsForTheMiddleOfTheStreet) {
    struct Case {
        StreetMode street;
        float x, y;
        bool atOnce;
    };
    const Case cases[] = {{StreetMode::STREET_DOWN, 0.5f, 0.66f, true},
                          {StreetMode::STREET_DOWN, 0.8f, 0.66f, false},
                          {StreetMode::STREET_RIGHT, 0.8f, 0.5f, true},
                          {StreetMode::STREET_RIGHT, 0.5f, 0.8f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.street) << " at " << c.x << ", " << c.y);
        Drive("Bus", c.street);
        PlaceAtViewport(c.x, c.y);
        player().CheckVehiclePos();
        EXPECT_EQ(player().isPlayer, c.atOnce);
        if (!c.atOnce) {
            Seconds(1.9);
            EXPECT_FALSE(player().isPlayer);
            Seconds(0.15);
            EXPECT_TRUE(player().isPlayer);
        }
        Seconds(1.1);  // past SetStartToPlayer
        player().stop = true;
    }
}

TEST_F(ContactTest, TwoLossSignalsChangeBackOnceAndOneDuringACornerIsDropped) {
    Drive("SmallCar_1");
    manager().uiManager->StopCalculatingLimitTime();
    PlaceAtViewport(0.8f, 0.66f);
    player().CheckVehiclePos();
    Seconds(0.5);
    player().CheckVehiclePos();
    Seconds(2.0);
    EXPECT_TRUE(player().isPlayer);
    Seconds(1.0);
    EXPECT_EQ(unboardings, 1);
    player().stop = true;

    Drive("SmallCar_2");
    manager().uiManager->StopCalculatingLimitTime();
    player().streetMode = StreetMode::NONE;
    player().CheckVehiclePos();
    Seconds(2.5);
    EXPECT_FALSE(player().isPlayer) << "the player keeps the vehicle";
    EXPECT_EQ(unboardings, 1);
}

TEST_F(ContactTest, AfterGettingOutTheRunnerStandsASecondAndIsProtectedForFive) {
    engine::GameObject* vehicle = Drive("SmallCar_1");
    manager().uiManager->StopCalculatingLimitTime();
    CameraController& camera = *manager().cameraController;
    // A zombie dropped around the vehicle during the drive, held under the zombie container.
    engine::GameObject* dropped =
        engine::CurrentWorld().CreateGameObject("Dropped", manager().zombieManager->transform());
    PlaceAtViewport(0.5f, 0.66f);
    player().CheckVehiclePos();
    ASSERT_TRUE(player().isPlayer);
    // Out of the runner's way, so that it is not boarded again.
    vehicle->transform()->SetPosition(PlayerPosition() + engine::Vector3{0.0f, 0.0f, 30.0f});

    EXPECT_TRUE(player().stop);
    EXPECT_EQ(camera.cameraMode, CAMERA_MODE::NONE);
    EXPECT_TRUE(player().main->activeSelf());
    // Back to nothing, and the new ramp's first step already taken.
    EXPECT_LT(player().currentSpeedFactor, 0.1f);
    EXPECT_LT(player().turnRightSpeed, 0.1f);
    EXPECT_FLOAT_EQ(manager().playerPointPos.x, PlayerPosition().x);
    EXPECT_FLOAT_EQ(manager().playerPointPos.y, PlayerPosition().z);
    EXPECT_FLOAT_EQ(player().animator->GetFloat("Speed_f"), 0.5f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(camera.cameraSpeed, 1.0f);
    EXPECT_TRUE(dropped->activeSelf());
    Seconds(0.9);
    EXPECT_FALSE(player().stop);
    EXPECT_EQ(camera.cameraMode, CAMERA_MODE::DOWN_MODE);
    EXPECT_FLOAT_EQ(player().animator->GetFloat("Speed_f"), 1.0f);
    EXPECT_FALSE(dropped->activeSelf());
    player().stop = true;  // holds the runner where nothing can reach it

    Seconds(3.8);
    EXPECT_FALSE(player().mainCollider->enabled()) << "protected until 5 s";
    Seconds(0.2);
    EXPECT_TRUE(player().mainCollider->enabled());
    EXPECT_TRUE(player().mainCollider->isTrigger);
    EXPECT_TRUE(vehicle->activeSelf());
    Seconds(4.9);
    EXPECT_TRUE(vehicle->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(vehicle->activeSelf()) << "the abandoned vehicle vanishes at 10 s";
}

// A wreck too hard for the vehicle, met in the middle of the street, puts the player back on foot
// inside the physics step that found it. Whatever else the vehicle's box touched in that step
// belongs to the abandoned vehicle and must not reach the protected runner.
class LostInOneStepTest : public ContactTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LostInOneStepTest, WhatTheVehicleTouchedAsItWasLostDoesNotHitTheRunner) {
    const std::string what = GetParam();
    Drive("SmallCar_1");
    manager().uiManager->StopCalculatingLimitTime();
    manager().ActiveVehicleZombie(false);  // no drops around the vehicle in this test
    PlaceAtViewport(0.5f, 0.66f);
    Seconds(0.3);  // the vehicle's box is the player's contact box from 0.2 s
    ASSERT_TRUE(player().vehicle->GetComponent<engine::BoxCollider>()->enabled());

    // Both under the vehicle's box when the next step looks, the wreck's contact first.
    Thing("Obstacle", "BrokenTruck_", {0.0f, 0.0f, 0.0f});
    if (what == "House") {
        engine::GameObject* house = engine::CurrentWorld().CreateGameObject("House_1");
        house->tag = "House";
        house->transform()->SetPosition(PlayerPosition());
        house->AddComponent<engine::BoxCollider>()->size = {3.0f, 3.0f, 3.0f};
    } else {
        ZombieAhead({0.0f, 0.0f, 0.0f});
    }
    Frames(2);
    EXPECT_TRUE(player().isPlayer);
    EXPECT_EQ(unboardings, 1);
    EXPECT_TRUE(causes.empty()) << "killed by '" << causes.front() << "' while protected";
    EXPECT_FALSE(player().isDead);
}

INSTANTIATE_TEST_SUITE_P(HouseOrZombie, LostInOneStepTest, ::testing::Values("House", "Zombie"));

TEST_F(ContactTest, TheAbandonedVehicleCanBeBoardedAgainFromFiveSeconds) {
    engine::GameObject* vehicle = Drive("Truck_1");
    manager().uiManager->StopCalculatingLimitTime();
    PlaceAtViewport(0.5f, 0.66f);
    player().CheckVehiclePos();
    ASSERT_TRUE(player().isPlayer);
    Seconds(1.1);
    player().stop = true;  // the runner stays inside the vehicle it left
    Seconds(3.8);
    EXPECT_TRUE(player().isPlayer) << "the figure has no contact box yet";
    Seconds(0.2);
    EXPECT_FALSE(player().isPlayer);
    EXPECT_EQ(player().vehicle, vehicle);
}

}  // namespace
