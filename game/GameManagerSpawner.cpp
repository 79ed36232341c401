// GameManager: dressing the street's walls with houses, zombies, obstacles and the street's
// vehicle.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/BoardingSwing.h"
#include "game/GameManager.h"
#include "game/GameObjectPool.h"
#include "player/PlayerController.h"
#include "player/Zombie.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Both vehicle lanes stop this short of the road's edges: the spawning lanes' edges lie 2 inside
// the road, and the vertical lane a further 1 in, the horizontal one at least 1.
constexpr float VEHICLE_LANE_TO_ROAD_EDGE = 3.0f;
// What the swung box keeps clear of the road's edge, beyond the reach itself.
constexpr float SWING_MARGIN = 0.5f;

// A closed-range draw whose way of retrying is given; a scene whose lane leaves no room for it
// gets the last candidate and a log line rather than a frozen game.
constexpr int MAX_PLACEMENT_TRIES = 10000;

// The last child in child order carrying the tag, as a world position; the origin without one.
Vector3 LastTaggedPosition(const GameObject* wall, std::string_view tag) {
    Vector3 found{0.0f};
    for (const auto& child : wall->children()) {
        if (child->CompareTag(tag)) found = child->transform()->position();
    }
    return found;
}

Vector3 ZombiePoint(const GameObject* wall) {
    return LastTaggedPosition(wall, "ZombiePoint");
}

GameObject* RandomChild(GameObject* container) {
    engine::Transform* t = container->transform();
    if (t->childCount() == 0) return nullptr;
    return t->GetChild(engine::Random::Range(0, t->childCount()))->gameObject();
}

engine::Quaternion Yaw(float degrees) {
    return engine::Euler(0.0f, degrees, 0.0f);
}

bool IsVertical(StreetMode mode) {
    return mode == StreetMode::STREET_UP || mode == StreetMode::STREET_DOWN;
}

void LogPlacementGaveUp(std::string_view what) {
    engine::Debug::LogWarning(std::string("SPAWN: no free spot for the ") + std::string(what) +
                              " by its wall; the last one tried is used");
}

}  // namespace

// --- houses

void GameManager::InitCheckHouseKind() {
    checkHouseKind = {
        {HOUSE_KIND::LARGE, true},
        {HOUSE_KIND::MEDIUM, true},
        {HOUSE_KIND::SMALL, true},
        {HOUSE_KIND::TALL, true},
    };
}

GameObject* GameManager::GetRandomHouse() {
    if (isCreateRargeHouse && !checkHouseKind[HOUSE_KIND::SMALL] &&
        !checkHouseKind[HOUSE_KIND::TALL]) {
        isCreateRargeHouse = false;
    }
    const int lowest = isCreateRargeHouse ? static_cast<int>(HOUSE_KIND::SMALL) : 0;
    // Every class used: a wall asked for more than four houses starts a second round.
    bool anyFree = false;
    for (int k = lowest; k < static_cast<int>(HOUSE_KIND::END); ++k) {
        anyFree = anyFree || checkHouseKind[static_cast<HOUSE_KIND>(k)];
    }
    if (!anyFree) InitCheckHouseKind();

    HOUSE_KIND kind;
    do {
        kind = static_cast<HOUSE_KIND>(
            engine::Random::Range(lowest, static_cast<int>(HOUSE_KIND::END)));
    } while (!checkHouseKind[kind]);
    checkHouseKind[kind] = false;

    if (isCreateRargeHouse) {
        isCreateRargeHouse = false;
    } else if (kind == HOUSE_KIND::LARGE) {
        isCreateRargeHouse = true;
    }

    GameObject* container =
        houseManager->transform()->GetChild(static_cast<int>(kind))->gameObject();
    if (container->transform()->childCount() == 0) {
        const std::array<const std::vector<GameObject*>*, 4> templates = {
            &currentEnv->houseLarge, &currentEnv->houseMedium, &currentEnv->houseSmall,
            &currentEnv->houseTall};
        return RestockFrom(*templates[static_cast<size_t>(kind)], container,
                           std::string(ToString(kind)) + " house");
    }
    return RandomChild(container);
}

void GameManager::CreateHouseY(GameObject* wall, bool isRight) {
    isCreateRargeHouse = false;
    engine::Transform* w = wall->transform();
    UA_CHECK(w->childCount() > 0, "build every wall with its house anchor as child 0");
    if (streetMode == StreetMode::STREET_LEFT) {
        // A corner wall laid as a left street ends: the corner is turned half round, so the
        // houses are put on the wall's own side of its frame.
        Vector3 offset = w->GetChild(0)->localPosition();
        bool first = true;
        for (int placed = 0; static_cast<float>(placed) < houseNumberInOneWall; ++placed) {
            GameObject* house = GetRandomHouse();
            if (house == nullptr) break;
            engine::Transform* h = house->transform();
            h->SetPosition(w->position() - offset);
            h->SetRotation(Yaw(isRight ? 90.0f : -90.0f));
            h->SetParent(w, true);
            house->SetActive(true);
            Vector3 local = h->localPosition();
            local.x = -std::abs(local.x);
            local.z = first ? std::abs(local.z) : -std::abs(local.z);
            h->SetLocalPosition(local);
            offset += engine::Vec3::back * houseDistance;
            first = false;
        }
    } else {
        Vector3 p = w->GetChild(0)->position();
        for (int placed = 0; static_cast<float>(placed) < houseNumberInOneWall; ++placed) {
            GameObject* house = GetRandomHouse();
            if (house == nullptr) break;
            engine::Transform* h = house->transform();
            h->SetPosition(p);
            h->SetRotation(Yaw(isRight ? -90.0f : 90.0f));
            h->SetParent(w, true);
            house->SetActive(true);
            p += engine::Vec3::back * houseDistance;
        }
    }
    InitCheckHouseKind();
}

// The down row's anchor is at the far end of its row: +21 (three house steps) lays the same
// four slots as the up row, walked the other way.
void GameManager::CreateHouseX(GameObject* wall, bool right) {
    isCreateRargeHouse = false;
    engine::Transform* w = wall->transform();
    UA_CHECK(w->childCount() > 0, "build every wall with its house anchor as child 0");
    Vector3 p = w->GetChild(0)->position();
    if (!right) p.x += 21.0f;
    const Vector3 direction = right ? engine::Vec3::right : engine::Vec3::left;
    const float yaw = right ? 180.0f : 0.0f;
    for (int placed = 0; static_cast<float>(placed) < houseNumberInOneWall; ++placed) {
        GameObject* house = GetRandomHouse();
        if (house == nullptr) break;
        engine::Transform* h = house->transform();
        h->SetPosition(p);
        h->SetRotation(Yaw(yaw));
        h->SetParent(w, true);
        house->SetActive(true);
        p += direction * houseDistance;
    }
    InitCheckHouseKind();
}

// --- zombies and obstacles

void GameManager::ActiveToJombieZ(GameObject* leftWall, GameObject* rightWall) {
    const float p1 = ZombiePoint(leftWall).x;
    const float p2 = ZombiePoint(rightWall).x;
    const Vector3 wallPos = leftWall->transform()->position();

    const float x = streetMode == StreetMode::STREET_UP
                        ? engine::Random::Range(p2 + 1.0f, p1 - 1.0f)
                        : engine::Random::Range(p1 + 1.0f, p2 - 1.0f);
    const Vector3 zombiePos(x, wallPos.y, wallPos.z);
    CreateZombie(zombiePos, leftWall, false);

    // Each retry walks on from the previous z rather than from the wall.
    float z = wallPos.z;
    Vector3 obstaclePos;
    int tries = 0;
    do {
        const float ox = engine::Random::Range(p1 + 1.0f, p2 - 1.0f);
        z = engine::Random::Range(z + 5.0f, z - 5.0f);
        obstaclePos = Vector3(ox, wallPos.y, z);
        if (++tries == MAX_PLACEMENT_TRIES) {
            LogPlacementGaveUp("obstacle");
            break;
        }
    } while (engine::Distance(zombiePos, obstaclePos) < 5.0f);
    CreateObstacle(obstaclePos, leftWall);
}

void GameManager::ActiveToJombieX(GameObject* upSegment, GameObject* downSegment) {
    const float a = ZombiePoint(upSegment).z;
    const float b = ZombiePoint(downSegment).z;
    const Vector3 wallPos = upSegment->transform()->position();

    const Vector3 zombiePos(wallPos.x, wallPos.y, engine::Random::Range(a - 7.0f, b + 2.0f));
    CreateZombie(zombiePos, upSegment, false);

    float x = wallPos.x;
    Vector3 obstaclePos;
    int tries = 0;
    do {
        const float oz = engine::Random::Range(a - 7.0f, b + 2.0f);
        x = engine::Random::Range(x + 4.0f, x - 4.0f);
        obstaclePos = Vector3(x, wallPos.y, oz);
        if (++tries == MAX_PLACEMENT_TRIES) {
            LogPlacementGaveUp("obstacle");
            break;
        }
    } while (engine::Distance(zombiePos, obstaclePos) < 5.0f);
    CreateObstacle(obstaclePos, upSegment);
}

void GameManager::CreateZombie(Vector3 pos, GameObject* wall, bool moveToZombie) {
    GameObject* zombie = GetRandomZombie();
    zombie->transform()->SetPosition(pos);
    zombie->SetActive(true);
    // Only a zombie placed on foot belongs to its wall; one placed while driving keeps its parent,
    // so stripping the wall it stands by does not take it back.
    if (PlayerOnFoot()) zombie->transform()->SetParent(wall->transform(), true);
    if (IsVertical(streetMode)) {
        zombie->transform()->SetRotation(Yaw(0.0f));
    } else if (streetMode != StreetMode::NONE) {
        zombie->transform()->SetRotation(Yaw(-90.0f));
    }
    if (moveToZombie) {
        if (Zombie* z = zombie->GetComponent<Zombie>()) z->SetRigidbodyIsKinemticOn();
        return;
    }
    if (auto* body = zombie->GetComponent<engine::Rigidbody>()) {
        body->velocity = Vector3{0.0f};
        body->angularVelocity = Vector3{0.0f};
        body->isKinematic = true;
    }
}

GameObject* GameManager::GetRandomZombie() {
    GameObject* zombie = nullptr;
    if (zombieObjectPool->NextGameObject(zombie)) return zombie;
    return MakePooledZombie();
}

GameObject* GameManager::MakePooledZombie() {
    UA_CHECK(!currentEnv->zombies.empty(), "give the environment at least one zombie template");
    const auto pick =
        static_cast<size_t>(engine::Random::Range(0, static_cast<int>(currentEnv->zombies.size())));
    GameObject* zombie = engine::Instantiate(*currentEnv->zombies[pick]);
    zombie->name += std::to_string(zombieObjectPool->lastIndex() + 1);
    zombieObjectPool->AddGameObject(zombie);
    if (zombie->transform()->childCount() > 0) {
        GameObject* sensor = zombie->transform()->GetChild(0)->gameObject();
        if (auto* sphere = sensor->GetComponent<engine::SphereCollider>())
            sphere->radius = detectRangeToZombie;
    }
    if (Zombie* z = zombie->GetComponent<Zombie>()) z->SetZombieSpeed(zombieSpeed);
    return zombie;
}

void GameManager::CreateObstacle(Vector3 pos, GameObject* wall) {
    GameObject* obstacle = GetRandomObstacle();
    if (obstacle == nullptr) return;
    obstacle->transform()->SetPosition(pos);
    obstacle->transform()->SetParent(wall->transform(), true);
    obstacle->SetActive(true);
    if (IsVertical(streetMode)) {
        obstacle->transform()->SetRotation(Yaw(0.0f));
    } else if (streetMode != StreetMode::NONE) {
        obstacle->transform()->SetRotation(Yaw(-90.0f));
    }
}

GameObject* GameManager::GetRandomObstacle() {
    if (obstaclesManager->transform()->childCount() == 0) {
        GameObject* obstacle = RestockFrom(currentEnv->brokenCars, obstaclesManager, "obstacle");
        if (obstacle != nullptr) obstacle->name += std::to_string(++obstacleNumber);
        return obstacle;
    }
    return RandomChild(obstaclesManager);
}

// The stocks are sized so that the walls standing at once never empty them; should a scene
// still run one dry, one more copy is made, as the zombie pool does.
GameObject* GameManager::RestockFrom(const std::vector<GameObject*>& templates,
                                     GameObject* container, std::string_view what) {
    if (templates.empty()) {
        engine::Debug::LogWarning(std::string("SPAWN: no ") + std::string(what) +
                                  " left and no template to make one; none is placed");
        return nullptr;
    }
    engine::Debug::Log(std::string("SPAWN: the stock of ") + std::string(what) +
                       "s ran dry; one more is made");
    const auto pick =
        static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())));
    GameObject* copy = engine::Instantiate(*templates[pick], container->transform());
    copy->SetActive(false);
    return copy;
}

// --- the street's vehicle

int GameManager::VehicleCategory(std::string_view objectName) {
    // Tested in this order: "DefenceTruck" and "ArmoredCar" names may also contain "Truck".
    if (objectName.find("ArmoredCar") != std::string_view::npos) return 4;
    if (objectName.find("DefenceTruck") != std::string_view::npos) return 3;
    if (objectName.find("DefenceCar") != std::string_view::npos) return 2;
    if (objectName.find("Truck") != std::string_view::npos) return 1;
    return 0;
}

void GameManager::ActiveToVehicleZ() {
    if (listLeftWall.size() < 2) return;
    const auto i =
        static_cast<size_t>(engine::Random::Range(1, static_cast<int>(listLeftWall.size())));
    ActiveToVehicleZ(listLeftWall[i], listRightWall[i]);
}

void GameManager::ActiveToVehicleX() {
    if (listUpWall.size() < 2) return;
    const auto i =
        static_cast<size_t>(engine::Random::Range(1, static_cast<int>(listUpWall.size())));
    ActiveToVehicleX(listUpWall[i], listDownWall[i]);
}

float GameManager::VehicleSwingInset() {
    if (currentEnv == nullptr) return 0.0f;
    if (_swingInsetFor == currentEnv) return _swingInset;
    const engine::BoxCollider* figure = playerController ? playerController->mainCollider : nullptr;
    const float figureHalf = figure ? std::max(figure->size.x, figure->size.z) * 0.5f : 0.5f;
    float reach = 0.0f;
    for (const GameObject* vehicle : currentEnv->vehicles) {
        if (const auto* box = vehicle->GetComponent<engine::BoxCollider>())
            reach = std::max(reach, BoardingSwing::Reach(*box, figureHalf));
    }
    _swingInsetFor = currentEnv;
    _swingInset = std::max(0.0f, reach + SWING_MARGIN - VEHICLE_LANE_TO_ROAD_EDGE);
    return _swingInset;
}

void GameManager::ActiveToVehicleZ(GameObject* leftWall, GameObject* rightWall) {
    const Vector3 zombiePos = LastTaggedPosition(leftWall, "Zombie");
    const Vector3 obstaclePos = LastTaggedPosition(leftWall, "Obstacle");
    // A lane too narrow for the swing leaves the middle of the road.
    const float inset = VehicleSwingInset();
    const float mid = (ZombiePoint(leftWall).x + ZombiePoint(rightWall).x) * 0.5f;
    const float p1 = std::min(mid - 1.0f, ZombiePoint(leftWall).x + inset);
    const float p2 = std::max(mid + 1.0f, ZombiePoint(rightWall).x - inset);
    const float wallZ = rightWall->transform()->position().z;
    Vector3 spot;
    int tries = 0;
    do {
        const float x = engine::Random::Range(p1 + 1.0f, p2 - 1.0f);
        const float z = engine::Random::Range(wallZ + 10.0f, wallZ - 10.0f);
        spot = Vector3(x, 0.0f, z);
        if (++tries == MAX_PLACEMENT_TRIES) {
            LogPlacementGaveUp("vehicle");
            break;
        }
    } while (engine::Distance(spot, zombiePos) < 10.0f ||
             engine::Distance(spot, obstaclePos) < 10.0f);
    CreateVehicle(spot, rightWall);
}

void GameManager::ActiveToVehicleX(GameObject* upSegment, GameObject* downSegment) {
    const Vector3 zombiePos = LastTaggedPosition(upSegment, "Zombie");
    const Vector3 obstaclePos = LastTaggedPosition(upSegment, "Obstacle");
    const float inset = VehicleSwingInset();
    // The lane runs from a - 7 down to b + 3; a lane too narrow for the swing leaves its middle.
    const float mid = (ZombiePoint(upSegment).z - 7.0f + ZombiePoint(downSegment).z + 3.0f) * 0.5f;
    const float a = std::max(mid + 7.0f, ZombiePoint(upSegment).z - inset);
    const float b = std::min(mid - 3.0f, ZombiePoint(downSegment).z + inset);
    const float wallX = downSegment->transform()->position().x;
    Vector3 spot;
    int tries = 0;
    do {
        const float z = engine::Random::Range(a - 7.0f, b + 3.0f);
        const float x = engine::Random::Range(wallX + 10.0f, wallX - 10.0f);
        spot = Vector3(x, 0.0f, z);
        if (++tries == MAX_PLACEMENT_TRIES) {
            LogPlacementGaveUp("vehicle");
            break;
        }
    } while (engine::Distance(spot, zombiePos) < 10.0f ||
             engine::Distance(spot, obstaclePos) < 10.0f);
    CreateVehicle(spot, downSegment);
}

int GameManager::VehicleCategoryForDraw(int r) const {
    int sum = 0;
    for (size_t i = 0; i < _carPercent.size(); ++i) {
        sum += _carPercent[i];
        if (sum > r) {
            engine::Debug::Log("percent = " + std::to_string(sum));
            engine::Debug::Log("i = " + std::to_string(i));
            return static_cast<int>(i);
        }
    }
    // Weights summing to 100 or less leave the top draws to the first category.
    return 0;
}

GameObject* GameManager::GetRandomVehicle() {
    const int category = VehicleCategoryForDraw(engine::Random::Range(0, 100 + 1));
    GameObject* container = vehicleManager->transform()->GetChild(category)->gameObject();
    if (container->transform()->childCount() > 0) return RandomChild(container);
    // Each environment brings one vehicle of a kind, and the last street's may still stand on
    // its wall: a copy of the same kind keeps the draw's odds.
    std::vector<GameObject*> sameKind;
    for (GameObject* tmpl : currentEnv->vehicles) {
        if (VehicleCategory(tmpl->name) == category) sameKind.push_back(tmpl);
    }
    return RestockFrom(sameKind, container, "vehicle");
}

void GameManager::CreateVehicle(Vector3 pos, GameObject* wall) {
    GameObject* vehicle = GetRandomVehicle();
    if (vehicle == nullptr) return;
    engine::Transform* v = vehicle->transform();
    v->SetPosition(pos);
    v->SetParent(wall->transform(), true);
    vehicle->SetActive(true);

    float room = 0.0f;
    switch (streetMode) {
        case StreetMode::STREET_UP:
            v->SetRotation(Yaw(0.0f));
            room = upStreetLength - std::abs(v->position().z - playerPointPos.y);
            break;
        case StreetMode::STREET_DOWN:
            v->SetRotation(Yaw(180.0f));
            room = downStreetLength - std::abs(v->position().z - playerPointPos.y);
            break;
        case StreetMode::STREET_RIGHT:
            v->SetRotation(Yaw(90.0f));
            room = rightStreetLength - std::abs(v->position().x - playerPointPos.x);
            break;
        case StreetMode::STREET_LEFT:
            v->SetRotation(Yaw(-90.0f));
            room = leftStreetLength - std::abs(v->position().x - playerPointPos.x);
            break;
        case StreetMode::NONE:
            break;
    }
    // Parked past the street's end it would stand in the corner or beyond.
    if (room <= 0.0f) {
        vehicle->SetActive(false);
        return;
    }
    vehicle->SetActive(true);
    vehicleOBJ = vehicle;
    SetVehicleMarkToUI();
    if (_gameState == ::GameState::Prepare) {
        Invoke("CheckVehicleMarkOnToPlay", 0.1f, [this] { CheckVehicleMarkOnToPlay(); });
    } else if (_gameState == ::GameState::Playing) {
        Invoke("CheckVehicleMarkOn", 0.1f, [this] { CheckVehicleMarkOn(); });
    }
}

// --- the vehicle mark

void GameManager::SetVehicleMarkToUI() {
    if (vehicleOBJ == nullptr) return;
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || uiManager == nullptr) return;
    const auto place = [camera](GameObject* ui, const Vector3& at) {
        auto* rect = ui ? ui->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) return;
        const Vector3 screen = camera->WorldToScreenPoint(at);
        // The camera counts pixels from the bottom, the UI from the top.
        rect->SetScreenPosition(
            engine::Vector2(screen.x, static_cast<float>(engine::Screen::height()) - screen.y));
    };
    const Vector3 vehicle = vehicleOBJ->transform()->position();
    Vector3 pos = vehicle;
    if (streetMode == StreetMode::STREET_DOWN || streetMode == StreetMode::STREET_RIGHT ||
        streetMode == StreetMode::STREET_LEFT) {
        pos.z += 5.0f;
    }
    place(uiManager->vehicleMark, pos);
    // The preview mark lights the vehicle itself, under the arrow that points at it; left where
    // the layout put it, it stood in the middle of the road whatever the vehicle did.
    place(uiManager->vehiclePreviewMark, vehicle);
}

void GameManager::CheckVehicleMarkOnToPlay() {
    if (_gameState == ::GameState::Prepare) {
        Invoke("CheckVehicleMarkOnToPlay", 0.1f, [this] { CheckVehicleMarkOnToPlay(); });
    } else if (_gameState == ::GameState::Playing) {
        Invoke("CheckVehicleMarkOn", 0.1f, [this] { CheckVehicleMarkOn(); });
    }
}

void GameManager::CheckVehicleMarkOn() {
    if (vehicleOBJ == nullptr) return;
    if (engine::Distance(PlayerPosition(), vehicleOBJ->transform()->position()) < 70.0f) {
        SetVehicleMark(true);
        Invoke("CheckVehiclMarkOff", 0.1f, [this] { CheckVehiclMarkOff(); });
    } else {
        Invoke("CheckVehicleMarkOn", 0.1f, [this] { CheckVehicleMarkOn(); });
    }
}

void GameManager::CheckVehiclMarkOff() {
    // Boarding hides the mark itself.
    if (!PlayerOnFoot() || vehicleOBJ == nullptr) return;
    const Vector3 player = PlayerPosition();
    const Vector3 vehicle = vehicleOBJ->transform()->position();
    bool passed = false;
    switch (streetMode) {
        case StreetMode::STREET_UP:
            passed = player.z > vehicle.z + 20.0f;
            break;
        case StreetMode::STREET_DOWN:
            passed = player.z < vehicle.z - 20.0f;
            break;
        case StreetMode::STREET_RIGHT:
            passed = player.x > vehicle.x + 20.0f;
            break;
        case StreetMode::STREET_LEFT:
            passed = player.x < vehicle.x - 20.0f;
            break;
        case StreetMode::NONE:
            break;
    }
    if (passed) {
        SetVehicleMark(false);
    } else {
        Invoke("CheckVehiclMarkOff", 0.1f, [this] { CheckVehiclMarkOff(); });
    }
    if (_gameState == ::GameState::GameOver) SetVehicleMark(false);
}

void GameManager::SetVehicleMark(bool isActive) {
    if (uiManager == nullptr) return;
    if (uiManager->vehicleMark != nullptr) uiManager->vehicleMark->SetActive(isActive);
    if (uiManager->vehiclePreviewMark != nullptr)
        uiManager->vehiclePreviewMark->SetActive(isActive);
}

void GameManager::ActiveVehicleZombie(bool active) {
    activeVehicleZombie = active;
}

// --- drops ahead of a driving player

void GameManager::ActiveZombie(GameObject* landObj) {
    float dx = engine::Random::Range(-12.0f, 12.0f);
    float dz = engine::Random::Range(-20.0f, 20.0f);
    if (streetMode == StreetMode::STREET_LEFT) {
        dx -= 70.0f;
    } else if (streetMode == StreetMode::STREET_RIGHT) {
        dx += 70.0f;
    } else if (streetMode == StreetMode::STREET_DOWN) {
        dz -= 40.0f;
    } else {
        dz += 40.0f;
    }
    CreateZombie(landObj->transform()->position() + Vector3(dx, 0.0f, dz), gameObject(), true);
}

void GameManager::ActiveObstacle(GameObject* landObj) {
    float dx = engine::Random::Range(-12.0f, 12.0f);
    float dz = engine::Random::Range(-30.0f, 30.0f);
    if (streetMode == StreetMode::STREET_LEFT) {
        dx -= 100.0f;
    } else if (streetMode == StreetMode::STREET_RIGHT) {
        dx += 100.0f;
    } else if (streetMode == StreetMode::STREET_DOWN) {
        dz -= 70.0f;
    } else {
        dz += 70.0f;
    }
    const Vector3 pos = landObj->transform()->position() + Vector3(dx, 0.0f, dz);
    // The drop rides on a wall of the street so that recycling that wall gives it back. The tile
    // cursor picks the vertical wall; the rows are as long as the tile lists for the wallNumber
    // the street keeps, and the wrap guards any other.
    GameObject* wall = nullptr;
    if (IsVertical(streetMode)) {
        wall = listRightWall[static_cast<size_t>(verticalListLandIndex) % listRightWall.size()];
    } else {
        wall = listDownWall[static_cast<size_t>(horizontalListIndex)];
    }
    CreateObstacle(pos, wall);
}
