// What the player's touches do: deaths on foot, the ramming table in a vehicle, the awards and the
// throw.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "player/PreCrashDetector.h"
#include "player/Zombie.h"
#include "tests/engine/EngineFixture.h"
#include "tests/player/ContactFixture.h"

namespace {

using contacttest::ContactTest;

// Checks the outcome of a touch at three levels. The ramming table is tested as plain functions on
// names, with no world. The ContactTest cases put the player on foot or in a vehicle, mostly hand
// a collider straight to OnTriggerEnter, and then compare score, coins, causes of death and
// unboardings, letting time run where an effect is delayed. The detector that warns of a crash is
// tested alone, on the bare engine fixture.
TEST(RammingTableTest, WhatEachKindSmashes) {
    struct Case {
        const char* vehicle;
        const char* obstacle;
        bool smashed;
    };
    const Case cases[] = {
        {"SmallCar_1", "BrokenSmallCar_", true},
        {"SmallCar_1", "BrokenTruck_", false},
        {"Truck_1", "BrokenTruck_", true},
        {"Truck_1", "BrokenSmallCar_", true},
        // A defence truck's wreck contains "Truck".
        {"Truck_1", "BrokenDefenceTruck_", true},
        {"Truck_1", "BrokenDefenceCar_", false},
        {"DefenceCar_1", "BrokenSmallCar_", true},
        {"DefenceCar_1", "BrokenDefenceCar_", false},
        {"DefenceTruck_1", "BrokenArmoredCar_", false},
        {"ArmoredCar_1", "BrokenArmoredCar_", true},
        {"ArmoredCar_1", "Rubble", true},
        {"Bus", "BrokenSmallCar_", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + " into " + c.obstacle);
        // The lookup takes two steps: the vehicle's name is reduced to its kind, and the kind is
        // then matched against the obstacle's name.
        EXPECT_EQ(PlayerController::Smashes(PlayerController::VehicleKind(c.vehicle), c.obstacle),
                  c.smashed);
    }
}

TEST(RammingTableTest, AVehiclesKindIsTheFirstWordOfTheListItsNameContains) {
    EXPECT_EQ(PlayerController::VehicleKind("DefenceTruck_2"), "DefenceTruck");
    EXPECT_EQ(PlayerController::VehicleKind("Truck(Clone)"), "Truck");
    // The list's order decides, not the position in the name: SmallCar stands first here, yet
    // ArmoredCar wins. For the same reason DefenceTruck_2 above is not taken for a Truck.
    EXPECT_EQ(PlayerController::VehicleKind("SmallCarArmoredCar"), "ArmoredCar");
    EXPECT_EQ(PlayerController::VehicleKind("Bus"), "");
}

TEST_F(ContactTest, OnFootAHouseKillsWithoutAnyZombieEating) {
    // Through the physics: the house overlaps the standing figure.
    Thing("House", "House_1", {0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(player().isDead);
    EXPECT_TRUE(player().stop);
    // The list is compared whole, so a second report of the same death during the two frames of
    // overlap would fail here.
    EXPECT_EQ(causes, (std::vector<std::string>{"house"}));
    EXPECT_EQ(manager().GameState(), GameState::GameOver);
    EXPECT_FALSE(player().mainCollider->enabled());
    EXPECT_FALSE(player().mainCollider->isTrigger);
    EXPECT_TRUE(player().animator->GetBool("Death_b"));
    EXPECT_EQ(audio().CountPlays("crash"), 1);
}

TEST_F(ContactTest, OnFootAZombieKillsAndStartsEatingASecondLater) {
    engine::BoxCollider& contact = ZombieAhead();
    auto* zombieAnimator =
        contact.transform()->parent()->gameObject()->GetComponent<engine::Animator>();
    // Calling the handler directly, rather than waiting for the physics to find the overlap,
    // starts the second's delay at a known moment.
    player().OnTriggerEnter(contact);
    EXPECT_TRUE(player().isDead);
    EXPECT_EQ(causes, (std::vector<std::string>{"zombie"}));
    // 0.9 s and then 0.2 s more bracket the one-second delay between 0.9 and 1.1.
    Seconds(0.9);
    EXPECT_FALSE(zombieAnimator->GetBool("IsEat"));
    Seconds(0.2);
    EXPECT_TRUE(zombieAnimator->GetBool("IsEat"));
}

TEST_F(ContactTest, InAVehicleAHouseKillsAndAfterGameOverNothingCounts) {
    Drive("ArmoredCar_1");
    player().OnTriggerEnter(Thing("House", "House_1"));
    EXPECT_TRUE(player().isDead);
    EXPECT_EQ(causes, (std::vector<std::string>{"house"}));
    ASSERT_EQ(manager().GameState(), GameState::GameOver);

    const int score = Score();
    // The player is already dead, so neither this wreck nor the second house may change the score
    // or add to the one cause recorded.
    player().OnTriggerEnter(Thing("Obstacle", "BrokenSmallCar_"));
    player().OnTriggerEnter(Thing("House", "House_2"));
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(causes.size(), 1u);
}

TEST_F(ContactTest, ASmashedWreckPaysThreeAndIsGoneTwoSecondsLater) {
    Drive("ArmoredCar_1");
    const int score = Score(), coins = Coins();
    engine::BoxCollider& wreck = Thing("Obstacle", "BrokenArmoredCar_");
    player().OnTriggerEnter(wreck);
    EXPECT_EQ(Score(), score + 3);
    EXPECT_EQ(Coins(), coins + 3);
    // False means still in the vehicle: smashing a wreck does not cost it, unlike the wreck that
    // is too hard in the next test.
    EXPECT_FALSE(player().isPlayer);
    Seconds(1.9);
    // The wreck is paid for at once but stays in the scene until between 1.9 and 2.1 s after the
    // touch.
    EXPECT_TRUE(wreck.gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(wreck.gameObject()->activeSelf());
}

TEST_F(ContactTest, AWreckTooHardForTheVehicleCostsItAndStopsTheCountdown) {
    Drive("SmallCar_1");
    UIManager& ui = *manager().uiManager;
    // The countdown has to be showing first, or finding it hidden after the crash would prove
    // nothing.
    ASSERT_TRUE(ui.limitTimeText->gameObject()->activeSelf());
    const int score = Score();
    player().OnTriggerEnter(Thing("Obstacle", "BrokenTruck_"));
    EXPECT_EQ(Score(), score);
    EXPECT_FALSE(ui.limitTimeText->gameObject()->activeSelf());
    EXPECT_EQ(ui.limitTime, 0.0f);
    // The countdown stops at the touch itself, but the return to foot is checked only after this
    // wait.
    Seconds(2.1);
    EXPECT_TRUE(player().isPlayer);
    EXPECT_EQ(unboardings, 1);
}

TEST_F(ContactTest, AVehicleOfNoKindNeitherSmashesNorIsLost) {
    Drive("Bus");
    EXPECT_FALSE(manager().uiManager->limitTimeText->gameObject()->activeSelf());
    const int score = Score();
    engine::BoxCollider& wreck = Thing("Obstacle", "BrokenSmallCar_");
    player().OnTriggerEnter(wreck);
    EXPECT_EQ(audio().CountPlays("crash"), 1);
    // Longer than the two seconds after which a smashed wreck vanishes or a lost vehicle is left,
    // so a late effect of either kind would show. Only the crash sound marks the touch.
    Seconds(3.0);
    EXPECT_EQ(Score(), score);
    EXPECT_FALSE(player().isPlayer);
    EXPECT_TRUE(wreck.gameObject()->activeSelf());
    EXPECT_EQ(unboardings, 0);
}

TEST_F(ContactTest, ARammedZombieIsThrownWithAForceOfTheSpeedFactorTimesAHundred) {
    Drive("SmallCar_1");
    player().StopAllRoutines();  // holds the speed factor where the test puts it
    player().currentSpeedFactor = 10.0f;
    // The offset has length 5, so the direction of impact is (4, 0, -3) / 5 = (0.8, 0, -0.6).
    engine::BoxCollider& contact = ZombieAhead({4.0f, 0.0f, -3.0f});
    engine::Rigidbody* body =
        contact.transform()->parent()->gameObject()->GetComponent<engine::Rigidbody>();
    const int score = Score(), coins = Coins();
    player().OnTriggerEnter(contact);
    EXPECT_EQ(Score(), score + 1);
    EXPECT_EQ(Coins(), coins + 1);

    engine::Vector3 force{0.0f}, torque{0.0f};
    // The force need not appear in the frame of the touch. Up to five frames are tried, stopping
    // at the first that shows one, and the torque is read in that same frame.
    for (int i = 0; i < 5 && glm::length(force) == 0.0f; ++i) {
        Frames(1);
        force = body->GetAccumulatedForce();
        torque = body->GetAccumulatedTorque();
    }
    EXPECT_FALSE(body->isKinematic);
    // Speed factor 10 times 100; the torque has the same size.
    EXPECT_NEAR(glm::length(force), 1000.0f, 0.01f);
    EXPECT_NEAR(glm::length(torque), 1000.0f, 0.01f);
    // Halfway between the direction of impact (0.8, 0, -0.6) and straight up.
    const engine::Vector3 dir = glm::normalize(engine::Vector3{0.8f, 1.0f, -0.6f});
    // Both vectors have length 1, so a dot product of 1 means the same direction whatever the
    // force's size.
    EXPECT_NEAR(glm::dot(glm::normalize(force), dir), 1.0f, 1e-4f);
}

TEST_F(ContactTest, EnteringALandTileWhileTheDropsAreOnPlacesZombiesAndWrecks) {
    struct Case {
        bool active;
        float zombies;
        int wrecks;
        int expectedZombies;
    };
    // With the drops off, a number of 3 places nothing; with them on, 2.5 places three zombies, a
    // fraction counting as one more, and 0 places none.
    const Case cases[] = {{false, 3.0f, 1, 0}, {true, 2.5f, 0, 3}, {true, 0.0f, 0, 0}};
    Drive("ArmoredCar_1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zombies));
        auto activeZombies = [this] {
            int n = 0;
            for (const auto& z : manager().zombieManager->children()) n += z->activeSelf() ? 1 : 0;
            return n;
        };
        // Zombies placed by an earlier case may still be active, so each case counts only the
        // increase.
        const int before = activeZombies();
        manager().activeVehicleZombie = c.active;
        manager().embarkZombieNumber = c.zombies;
        manager().embarkBrokenCarNumber = c.wrecks;
        player().OnTriggerEnter(Thing("VerticalLand", "Land"));
        EXPECT_EQ(activeZombies() - before, c.expectedZombies);
    }
}

}  // namespace

namespace {

// Needs no player or manager: the detector is handed a collider whose tag is all that changes
// between calls.
class PreCrashDetectorTest : public enginetest::EngineTest {};

TEST_F(PreCrashDetectorTest, WarnsOfWallsAndWrecksOnlyAndNeedsNoListener) {
    world().BeginLoading();
    auto* detector = world().CreateGameObject("Detector")->AddComponent<PreCrashDetector>();
    world().EndLoading();
    engine::GameObject* other = world().CreateGameObject("Other");
    auto* box = other->AddComponent<engine::BoxCollider>();

    other->tag = "Wall";
    detector->OnTriggerEnter(*box);  // no listener: nothing happens, nothing fails

    int warnings = 0;
    // PreCrashing is shared by the whole program and the handler refers to a local variable, so it
    // is removed before the test returns; left in place, it would write to a variable that no
    // longer exists.
    const engine::HandlerId id = PreCrashDetector::PreCrashing.Add([&] { ++warnings; });
    for (const char* tag : {"Wall", "Obstacle", "House", "Zombie", ""}) {
        other->tag = tag;
        detector->OnTriggerEnter(*box);
    }
    PreCrashDetector::PreCrashing.Remove(id);
    // Five tags are tried, and only Wall and Obstacle count; a house does not warn, though
    // touching one kills.
    EXPECT_EQ(warnings, 2);
}

}  // namespace
