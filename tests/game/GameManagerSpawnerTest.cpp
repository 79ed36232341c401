// Houses along a wall, the zombie and obstacle of a wall pair, the street's vehicle, and what a
// stripped wall gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/BoardingSwing.h"
#include "tests/game/StreetFixture.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using gametest::StreetTest;

// The object must carry a HouseKind; the component is used without a null check.
HOUSE_KIND KindOf(const GameObject* house) {
    return house->GetComponent<HouseKind>()->kind;
}

// Heading on the ground in degrees: 0 faces +z, 90 faces +x and -90 faces -x. Facing -z may come
// out as 180 or -180 depending on rounding, which is why tests of that heading compare the
// absolute value.
float Yaw(const GameObject* obj) {
    const Vector3 f = obj->transform()->forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// What counts is the order in which the words are tried, not where they stand in the name:
// "Truck_ArmoredCar_2" is 4 though Truck comes first in it. DefenceTruck has to be tried before
// Truck, which it contains. A name with none of the words falls to category 0.
TEST(VehicleCategoryTest, FirstMatchingWordDecides) {
    const struct {
        const char* name;
        int category;
    } cases[] = {
        {"vehicle_ArmoredCar", 4},     {"vehicle_DefenceTruck", 3},
        {"vehicle_DefenceCar", 2},     {"vehicle_Truck", 1},
        {"vehicle_SmallCar", 0},       {"", 0},
        {"ArmoredCar Truck", 4},       {"Truck_ArmoredCar_2", 4},
        {"DefenceTruckDefenceCar", 3}, {"truck", 0},  // the words are matched as written
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameManager::VehicleCategory(c.name), c.category) << c.name;
}

// A draw takes the first category whose running sum is above it. Weights 40, 20, 20, 10, 10 give
// the sums 40, 60, 80, 90, 100, so 39 is category 0, 40 is category 1 and 99 is category 4.
TEST_F(StreetTest, WeightedDrawWalksTheRunningSum) {
    manager->_carPercent = {40, 20, 20, 10, 10};
    for (int r = 0; r <= 100; ++r) {
        const int expected = r < 40 ? 0 : r < 60 ? 1 : r < 80 ? 2 : r < 90 ? 3 : r < 100 ? 4 : 0;
        // The log is emptied before each draw, so the check at 100 sees that draw's lines alone.
        engine::Debug::Clear();
        EXPECT_EQ(manager->VehicleCategoryForDraw(r), expected) << "r = " << r;
        if (r == 100) {
            // Past every running sum: the first category, and nothing is logged.
            EXPECT_TRUE(engine::Debug::Lines().empty());
        }
    }
    engine::Debug::Clear();
    // 65 is not below 40 or 60 but is below 80, so the log names the sum 80 and index 2.
    manager->VehicleCategoryForDraw(65);
    ASSERT_EQ(engine::Debug::Lines().size(), 2u);
    EXPECT_EQ(engine::Debug::Lines()[0].text, "percent = 80");
    EXPECT_EQ(engine::Debug::Lines()[1].text, "i = 2");

    // Weights summing below 100 give their gap to the first category too.
    manager->_carPercent = {10, 10, 10, 10, 10};
    // The sums are 10, 20, 30, 40, 50: 49 is the last draw below one of them, and 50 is below
    // none.
    EXPECT_EQ(manager->VehicleCategoryForDraw(49), 4);
    EXPECT_EQ(manager->VehicleCategoryForDraw(50), 0);
}

// Houses are drawn at random, so the rules are checked over 200 rounds of two walls. MEDIUM may
// still follow LARGE when it is the one class left, since each class is used once before any comes
// again.
TEST_F(StreetTest, AWallTakesOneHouseOfEachClassAndNoMediumRightAfterLarge) {
    Stock(40, 0, 0);
    GameObject* left = MakeVerticalWall("Left", -5000.0f, false);
    GameObject* right = MakeVerticalWall("Right", -5000.0f, true);
    // Counts the walls on which the no-MEDIUM rule applied, so the test cannot pass by never
    // meeting the case.
    int largeFollowed = 0;
    for (int round = 0; round < 200; ++round) {
        for (GameObject* wall : {left, right}) {
            manager->CreateHouseY(wall, wall == right);
            const std::vector<GameObject*> houses = ChildrenTagged(wall, "House");
            ASSERT_EQ(houses.size(), 4u);
            // Four houses that make a set of four kinds are one of each class.
            std::set<HOUSE_KIND> kinds;
            for (size_t i = 0; i < houses.size(); ++i) {
                kinds.insert(KindOf(houses[i]));
                EXPECT_TRUE(houses[i]->activeSelf());
                // A LARGE house in the last slot has no follower to check.
                if (KindOf(houses[i]) != HOUSE_KIND::LARGE || i + 1 == houses.size()) continue;
                // Which of SMALL and TALL were still free when the LARGE one was placed.
                bool smallOrTallFree = false;
                // With each class placed once, the houses after the LARGE one are exactly the
                // classes that were still free when it was placed.
                for (size_t later = i + 1; later < houses.size(); ++later) {
                    const HOUSE_KIND k = KindOf(houses[later]);
                    smallOrTallFree =
                        smallOrTallFree || k == HOUSE_KIND::SMALL || k == HOUSE_KIND::TALL;
                }
                if (smallOrTallFree) {
                    ++largeFollowed;
                    EXPECT_NE(KindOf(houses[i + 1]), HOUSE_KIND::MEDIUM) << "round " << round;
                }
            }
            EXPECT_EQ(kinds.size(), 4u);
            // Gives the houses back to the stock. Without it the next round would add its four to
            // these, and the count of four would fail.
            manager->RefeshWall(wall);
            EXPECT_TRUE(ChildrenTagged(wall, "House").empty());
        }
    }
    EXPECT_GT(largeFollowed, 100);  // the rule was really exercised
}

// Seven houses from four classes: the first four use up each class once, and the remaining three
// come from a fresh round. Uniqueness is therefore asked of the first four alone.
TEST_F(StreetTest, MoreHousesThanClassesStartASecondRound) {
    Stock(4, 0, 0);
    manager->houseNumberInOneWall = 7.0f;  // the constructor's value
    GameObject* wall = MakeVerticalWall("Left", -5000.0f, false);
    manager->CreateHouseY(wall, false);
    const std::vector<GameObject*> houses = ChildrenTagged(wall, "House");
    ASSERT_EQ(houses.size(), 7u);
    std::set<HOUSE_KIND> firstFour;
    // Relies on a wall listing its children in the order they were placed.
    for (size_t i = 0; i < 4; ++i) firstFour.insert(KindOf(houses[i]));
    EXPECT_EQ(firstFour.size(), 4u);
}

TEST_F(StreetTest, HousesStandOnTheirWallsSlotsFacingTheRoad) {
    Stock(4, 0, 0);
    // Vertical: from the anchor downwards in steps of 7, facing across the road.
    GameObject* left = MakeVerticalWall("Left", -5000.0f, false);
    GameObject* right = MakeVerticalWall("Right", -5000.0f, true);
    manager->CreateHouseY(left, false);
    manager->CreateHouseY(right, true);
    for (GameObject* wall : {left, right}) {
        // The wall's first child is the anchor, where its first house stands.
        const Vector3 anchor = wall->transform()->GetChild(0)->position();
        const std::vector<GameObject*> houses = ChildrenTagged(wall, "House");
        for (size_t i = 0; i < houses.size(); ++i) {
            const Vector3 p = houses[i]->transform()->position();
            EXPECT_NEAR(p.x, anchor.x, 1e-3f);
            // The four houses stand 0, 7, 14 and 21 below the anchor.
            EXPECT_NEAR(p.z, anchor.z - 7.0f * static_cast<float>(i), 1e-3f);
            EXPECT_NEAR(Yaw(houses[i]), wall == left ? 90.0f : -90.0f, 1e-2f);
        }
    }

    // Horizontal: the down row starts three steps along and walks back over the up row's slots.
    manager->streetMode = StreetMode::STREET_RIGHT;
    // Both walls are made from the up wall's pivot, so their slots can be compared directly.
    const Vector3 upPivot(60.0f, 0.0f, 24.4f);
    GameObject* up = MakeHorizontalWall("Up", upPivot, true);
    GameObject* down = MakeHorizontalWall("Down", upPivot, false);
    manager->CreateHouseX(up, true);
    manager->CreateHouseX(down, false);
    std::vector<float> upSlots, downSlots;
    for (GameObject* h : ChildrenTagged(up, "House")) {
        upSlots.push_back(h->transform()->position().x);
        EXPECT_NEAR(std::abs(Yaw(h)), 180.0f, 1e-2f);
    }
    for (GameObject* h : ChildrenTagged(down, "House")) {
        downSlots.push_back(h->transform()->position().x);
        EXPECT_NEAR(Yaw(h), 0.0f, 1e-2f);
    }
    // The down row was filled from its far end, 21 along, back to 0; reversed, its slots line up
    // with the up row's.
    std::reverse(downSlots.begin(), downSlots.end());
    ASSERT_EQ(upSlots.size(), 4u);
    ASSERT_EQ(downSlots.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // With the pivot at 60 the slots are 47.5, 54.5, 61.5 and 68.5.
        EXPECT_NEAR(upSlots[i], upPivot.x - 12.5f + 7.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(downSlots[i], upSlots[i], 1e-3f);
    }
}

// Positions are random, so the distances and lane limits are checked over 300 placements on each
// kind of street.
TEST_F(StreetTest, ZombieObstacleAndVehicleKeepTheirDistancesInsideTheLane) {
    Stock(0, 4, 4);
    // Long enough that no vehicle is refused for standing beyond the street's end, which would
    // leave the right wall without one.
    manager->downStreetLength = 100000.0f;
    manager->rightStreetLength = 100000.0f;
    GameObject* left = MakeVerticalWall("Left", -5000.0f, false);
    GameObject* right = MakeVerticalWall("Right", -5000.0f, true);
    // The street's length is measured from here; the second number is a ground z, level with the
    // walls.
    manager->playerPointPos = {0.0f, -5000.0f};
    // The lane edges.
    const float p1 = left->transform()->position().x + tuning.verticalLeftWall.zombiePoint.x;
    // A lane edge is the wall's position plus its zombie point. The spawners keep a further 1
    // inside both edges.
    const float p2 = right->transform()->position().x + tuning.verticalRightWall.zombiePoint.x;
    for (int round = 0; round < 300; ++round) {
        manager->ActiveToJombieZ(left, right);
        // Comes after the zombie and the obstacle are placed, as the vehicle has to keep 10 away
        // from both, while those two keep just 5 from each other.
        manager->ActiveToVehicleZ(left, right);
        const std::vector<GameObject*> zombies = ChildrenTagged(left, "Zombie");
        const std::vector<GameObject*> obstacles = ChildrenTagged(left, "Obstacle");
        const std::vector<GameObject*> vehicles = ChildrenTagged(right, "Vehicle");
        ASSERT_EQ(zombies.size(), 1u);
        ASSERT_EQ(obstacles.size(), 1u);
        ASSERT_EQ(vehicles.size(), 1u);
        const Vector3 z = zombies[0]->transform()->position();
        const Vector3 o = obstacles[0]->transform()->position();
        const Vector3 v = vehicles[0]->transform()->position();
        EXPECT_GE(engine::Distance(z, o), 5.0f);
        EXPECT_GE(engine::Distance(v, z), 10.0f);
        EXPECT_GE(engine::Distance(v, o), 10.0f);
        for (float x : {z.x, o.x, v.x}) {
            // The small allowance is for float rounding at the edge of the range.
            EXPECT_GE(x, p1 + 1.0f - 1e-3f);
            EXPECT_LE(x, p2 - 1.0f + 1e-3f);
        }
        EXPECT_NEAR(std::abs(Yaw(vehicles[0])), 180.0f, 1e-2f);  // parked facing down the street
        // Boarded, the vehicle swings round the runner and keeps on the road: the spawning
        // lane's edges are 2 inside the road's.
        const float reach =
            BoardingSwing::Reach(*vehicles[0]->GetComponent<engine::BoxCollider>(), 0.4f);
        // A vehicle at the lane's limit stands 1 inside the edge, and the road goes 2 beyond it,
        // so a swing may reach 3 at the most there.
        EXPECT_GE(v.x - reach, p1 - 2.0f);
        EXPECT_LE(v.x + reach, p2 + 2.0f);
        // Returns this round's objects to the stock, so the next round finds one zombie, one
        // obstacle and one vehicle on the walls again.
        manager->RefeshWall(left);
        manager->RefeshWall(right);
    }

    // A horizontal pair: the lane runs between the up wall's point - 7 and the down wall's + 2.
    manager->streetMode = StreetMode::STREET_RIGHT;
    // The walls are now near the origin, so the street's start moves there too.
    manager->playerPointPos = {0.0f, 0.0f};
    const Vector3 upPivot(60.0f, 0.0f, 24.4f);
    GameObject* up = MakeHorizontalWall("Up", upPivot, true);
    GameObject* down = MakeHorizontalWall("Down", upPivot, false);
    for (int round = 0; round < 300; ++round) {
        manager->ActiveToJombieX(up, down);
        manager->ActiveToVehicleX(up, down);
        // `at(0)` throws on an empty list, so a round that placed nothing fails here rather than
        // reading past the end.
        const Vector3 z = ChildrenTagged(up, "Zombie").at(0)->transform()->position();
        const Vector3 o = ChildrenTagged(up, "Obstacle").at(0)->transform()->position();
        const Vector3 v = ChildrenTagged(down, "Vehicle").at(0)->transform()->position();
        EXPECT_GE(engine::Distance(z, o), 5.0f);
        EXPECT_GE(engine::Distance(v, z), 10.0f);
        EXPECT_GE(engine::Distance(v, o), 10.0f);
        // The up wall's point and the down wall's.
        const float a = up->transform()->position().z + tuning.upWall.zombiePoint.z;
        const float b = down->transform()->position().z + tuning.downWall.zombiePoint.z;
        for (float zz : {z.z, o.z}) {
            // Unlike the vertical lane, the margins differ by side: 2 from the down wall's point,
            // 7 from the up wall's.
            EXPECT_GE(zz, b + 2.0f - 1e-3f);
            EXPECT_LE(zz, a - 7.0f + 1e-3f);
        }
        // The up wall's point is 4 inside the road's top edge, the down wall's 1 inside its bottom.
        GameObject* parked = ChildrenTagged(down, "Vehicle").at(0);
        const float reach =
            BoardingSwing::Reach(*parked->GetComponent<engine::BoxCollider>(), 0.4f);
        // The road's edges are 3 outside the zombie's limits on both sides: b + 2 against b - 1,
        // and a - 7 against a - 4. The swing has the same room as on a vertical street.
        EXPECT_GE(v.z - reach, b - 1.0f);
        EXPECT_LE(v.z + reach, a - 4.0f);
        manager->RefeshWall(up);
        manager->RefeshWall(down);
    }
}

// Covers the way back to the stock: each object must return hidden to the container it is drawn
// from, or later draws would miss it.
TEST_F(StreetTest, StrippingAWallReturnsEachObjectToItsContainer) {
    // One house of each class, one obstacle and one zombie, so after stripping each house
    // container must hold exactly one.
    Stock(1, 1, 1);
    manager->downStreetLength = 100000.0f;
    manager->playerPointPos = {0.0f, -5000.0f};
    GameObject* left = MakeVerticalWall("Left", -5000.0f, false);
    GameObject* right = MakeVerticalWall("Right", -5000.0f, true);
    manager->CreateHouseY(left, false);
    manager->ActiveToJombieZ(left, right);
    manager->ActiveToVehicleZ(left, right);
    // A house of no size class, and a part of the wall itself, which both stay.
    GameObject* oddHouse = left->CreateChild("odd_house");
    oddHouse->tag = "House";
    oddHouse->AddComponent<HouseKind>()->kind = HOUSE_KIND::END;
    GameObject* obstacle = ChildrenTagged(left, "Obstacle").at(0);
    // The strip has to make the body kinematic again, or the next wall would receive an obstacle
    // that physics still moves.
    obstacle->GetComponent<engine::Rigidbody>()->isKinematic = false;  // a rammed wreck
    GameObject* vehicle = ChildrenTagged(right, "Vehicle").at(0);
    GameObject* zombie = ChildrenTagged(left, "Zombie").at(0);
    // Seven children are not parts of the wall: four houses, the zombie, the obstacle and the odd
    // house. The vehicle hangs on the right wall and is not counted.
    const int wallParts = left->transform()->childCount() - 7;

    manager->RefeshWall(left);
    manager->RefeshWall(right);

    for (int k = 0; k < 4; ++k) {
        // The containers are children of the house manager in the order of HOUSE_KIND, so the
        // index is the class.
        engine::Transform* container = manager->houseManager->transform()->GetChild(k);
        ASSERT_EQ(container->childCount(), 1) << "class " << k;
        GameObject* house = container->GetChild(0)->gameObject();
        EXPECT_EQ(static_cast<int>(KindOf(house)), k);
        EXPECT_FALSE(house->activeSelf());
    }
    EXPECT_EQ(zombie->parent(), manager->zombieManager);
    EXPECT_FALSE(zombie->activeSelf());
    EXPECT_EQ(obstacle->parent(), manager->obstaclesManager);
    EXPECT_FALSE(obstacle->activeSelf());
    EXPECT_TRUE(obstacle->GetComponent<engine::Rigidbody>()->isKinematic);
    // A vehicle finds its container through the category its name gives, so renaming a vehicle
    // would change where it is put back.
    EXPECT_EQ(vehicle->parent(), manager->vehicleManager->transform()
                                     ->GetChild(GameManager::VehicleCategory(vehicle->name))
                                     ->gameObject());
    EXPECT_FALSE(vehicle->activeSelf());
    // With no container for its kind the house is hidden but stays on the wall, which makes the
    // one child more in the count below.
    EXPECT_EQ(oddHouse->parent(), left);
    EXPECT_FALSE(oddHouse->activeSelf());
    EXPECT_EQ(left->transform()->childCount(), wallParts + 1);
    // The wall's own three children; the vehicle is gone.
    EXPECT_EQ(right->transform()->childCount(), 3);
}

// While the player drives, zombies hang on the zombie manager and not on the wall, so stripping
// the wall they were placed for does not reach them.
TEST_F(StreetTest, AZombiePlacedWhileDrivingStaysWhenItsWallIsStripped) {
    Stock(0, 0, 2);
    GameObject* left = MakeVerticalWall("Left", -5000.0f, false);
    player->isPlayer = false;

    manager->CreateZombie({0.0f, 0.0f, -5010.0f}, left, false);
    GameObject* tile = world().CreateGameObject("Tile");
    tile->transform()->SetPosition({1.0f, 0.0f, -5000.0f});
    manager->ActiveZombie(tile);  // a drop ahead of the vehicle

    EXPECT_TRUE(ChildrenTagged(left, "Zombie").empty());
    manager->RefeshWall(left);
    int shown = 0;
    // Both are counted by being active: the lane zombie and the drop.
    for (const auto& z : manager->zombieManager->children()) shown += z->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);

    // The drop runs at the player, its body left to physics; the lane zombie stands still.
    GameObject* dropped = nullptr;
    for (const auto& z : manager->zombieManager->children()) {
        // Only the drop has this flag set, which tells it from the lane zombie.
        if (z->GetComponent<Zombie>()->moveToZombie) dropped = z.get();
    }
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(dropped->GetComponent<engine::Rigidbody>()->isKinematic);
    const Vector3 d = dropped->transform()->position() - tile->transform()->position();
    EXPECT_LE(std::abs(d.x), 12.0f);
    EXPECT_GE(d.z, -60.0f);  // down street: 40 further down, give or take 20
    EXPECT_LE(d.z, -20.0f);
}

TEST_F(StreetTest, TheZombiePoolGrowsWhenEveryZombieIsOut) {
    Stock(0, 0, 1);
    manager->zombieSpeed = 7.5f;
    manager->detectRangeToZombie = 18.0f;
    GameObject* first = manager->GetRandomZombie();
    // The pool takes an inactive zombie as free. Until it is activated, the same one could be
    // handed out again.
    first->SetActive(true);
    GameObject* second = manager->GetRandomZombie();
    ASSERT_NE(second, first);
    // The new zombie is numbered after the one in stock, joins the same parent, and gets the
    // manager's current speed and detection range, the range as the radius of the sphere on its
    // first child.
    EXPECT_EQ(second->name, "zombie2");
    EXPECT_EQ(second->parent(), manager->zombieManager);
    EXPECT_FLOAT_EQ(second->GetComponent<Zombie>()->zombieSpeed, 7.5f);
    EXPECT_FLOAT_EQ(second->transform()
                        ->GetChild(0)
                        ->gameObject()
                        ->GetComponent<engine::SphereCollider>()
                        ->radius,
                    18.0f);
    EXPECT_EQ(manager->zombieObjectPool->lastIndex(), 2);
}

TEST_F(StreetTest, EmptyStocksAreRefilledFromTheEnvironment) {
    Stock(0, 0, 0);
    // The whole weight is on the last category, so draws from 0 to 99 give category 4.
    manager->_carPercent = {0, 0, 0, 0, 100};
    // Names of new obstacles go on from this number, hence "wreck21" below.
    manager->obstacleNumber = 20;
    GameObject* house = manager->GetRandomHouse();
    ASSERT_NE(house, nullptr);
    // A drawn house comes inactive; showing it is left to the caller.
    EXPECT_FALSE(house->activeSelf());
    GameObject* obstacle = manager->GetRandomObstacle();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->name, "wreck21");
    EXPECT_EQ(obstacle->parent(), manager->obstaclesManager);
    // Category 4's only vehicle is parked on a wall: a second one of the same kind is made.
    GameObject* wall = MakeVerticalWall("Right", -5000.0f, true);
    GameObject* parked = manager->GetRandomVehicle();
    // Moving it to the wall empties its container, so the next draw has to make a vehicle.
    parked->transform()->SetParent(wall->transform());
    GameObject* another = manager->GetRandomVehicle();
    ASSERT_NE(another, nullptr);
    EXPECT_NE(another, parked);
    EXPECT_EQ(GameManager::VehicleCategory(another->name), 4);
}

TEST_F(StreetTest, AVehicleBeyondTheStreetsEndIsNotParked) {
    Stock(0, 0, 0);
    // Starting at z 0 and running down, the street ends at z -250: a vehicle at -260 is 10 too far
    // and one at -240 fits.
    manager->downStreetLength = 250.0f;
    manager->playerPointPos = {0.0f, 0.0f};
    GameObject* right = MakeVerticalWall("Right", -300.0f, true);
    manager->CreateVehicle({1.0f, 0.0f, -260.0f}, right);
    EXPECT_EQ(manager->vehicleOBJ, nullptr);
    // The refused vehicle may already hang on the wall; what matters is that it is not shown.
    for (GameObject* v : ChildrenTagged(right, "Vehicle")) EXPECT_FALSE(v->activeSelf());
    manager->CreateVehicle({1.0f, 0.0f, -240.0f}, right);
    ASSERT_NE(manager->vehicleOBJ, nullptr);
    EXPECT_TRUE(manager->vehicleOBJ->activeSelf());
}

// Two polls hand over to each other: the first shows the marks when the vehicle is near, then
// starts the second, which hides them once it is well passed.
TEST_F(StreetTest, TheVehicleMarkShowsWithinSeventyAndGoesTwentyPast) {
    // The UI manager stays on an inactive object: only its two marks are used.
    GameObject* uiObject = world().CreateGameObject("UI");
    uiObject->SetActive(false);
    UIManager* ui = uiObject->AddComponent<UIManager>();
    ui->vehicleMark = world().CreateGameObject("VehicleMark");
    ui->vehiclePreviewMark = world().CreateGameObject("VehiclePreviewMark");
    ui->vehicleMark->SetActive(false);
    ui->vehiclePreviewMark->SetActive(false);
    manager->uiManager = ui;
    manager->vehicleOBJ = world().CreateGameObject("vehicle_Truck");
    manager->vehicleOBJ->transform()->SetPosition({1.0f, 0.0f, -100.0f});
    auto marks = [&] {
        return ui->vehicleMark->activeSelf() && ui->vehiclePreviewMark->activeSelf();
    };
    auto playerAt = [&](float z) { playerObject->transform()->SetPosition({1.0f, 0.0f, z}); };

    // The menu keeps the first poll waiting for play.
    manager->CheckVehicleMarkOnToPlay();
    EXPECT_TRUE(manager->IsInvoking("CheckVehicleMarkOnToPlay"));
    // Drops the waiting poll, so the chain started by hand below is the only one running.
    manager->CancelInvoke();

    playerAt(-29.0f);  // 71 away
    manager->CheckVehicleMarkOn();
    // Time for at least one poll, which finds the vehicle too far and arranges another.
    Frames(12);
    EXPECT_FALSE(marks());
    EXPECT_TRUE(manager->IsInvoking("CheckVehicleMarkOn"));
    // Now 69 from the vehicle at -100; x is the same for both, so the distance is the difference
    // in z.
    playerAt(-31.0f);
    Frames(7);
    EXPECT_TRUE(marks());
    EXPECT_FALSE(manager->IsInvoking("CheckVehicleMarkOn"));
    // The first poll has ended and the second has taken over.
    EXPECT_TRUE(manager->IsInvoking("CheckVehiclMarkOff"));

    playerAt(-119.0f);  // down the street, 19 past
    Frames(12);
    EXPECT_TRUE(marks());
    // 21 past the vehicle, just over the limit of 20, so the next poll hides the marks and ends
    // the chain.
    playerAt(-121.0f);
    Frames(7);
    EXPECT_FALSE(marks());
    EXPECT_FALSE(manager->IsInvoking("CheckVehiclMarkOff"));

    // Once the player has boarded, the chain ends and the mark is left to the boarding.
    manager->SetVehicleMark(true);
    // Still 10 short of the vehicle, so the poll has no reason to hide the mark and arranges
    // another.
    playerAt(-90.0f);
    manager->CheckVehiclMarkOff();
    EXPECT_TRUE(manager->IsInvoking("CheckVehiclMarkOff"));
    player->isPlayer = false;
    Frames(7);
    EXPECT_FALSE(manager->IsInvoking("CheckVehiclMarkOff"));
    // Had the poll ended by hiding the marks, as it does after passing a vehicle, this would fail.
    EXPECT_TRUE(marks());
}

}  // namespace
