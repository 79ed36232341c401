// GameManager: building the street of a run, moving its pieces and stripping its walls.
#include <cmath>
#include <string>

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "game/GameObjectPool.h"
#include "game/HouseKind.h"
#include "player/PlayerController.h"
#include "ui/ScoreManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Looks at direct children only, so a wall nested deeper in a corner piece isn't found from the
// piece itself; ReserveRoomForHousesBelow recurses for that reason.
bool HasChildTagged(const GameObject* obj, std::string_view tag) {
    for (const auto& child : obj->children()) {
        if (child->CompareTag(tag)) return true;
    }
    return false;
}

// Direct children only, as in HasChildTagged; a piece without the tag gives 0, so a loop counted
// by it simply doesn't run.
int CountChildrenTagged(const GameObject* obj, std::string_view tag) {
    int n = 0;
    for (const auto& child : obj->children()) n += child->CompareTag(tag) ? 1 : 0;
    return n;
}

// Corner pieces name their parts by position counted from the last child: 1 is the last.
GameObject* ChildFromLast(GameObject* obj, int fromLast) {
    engine::Transform* t = obj->transform();
    UA_CHECK(t->childCount() >= fromLast,
             "build every corner piece with all its parts, counted from the last child");
    // With 7 children, fromLast 1 gives index 6 and fromLast 5 gives index 2. Appending a child to
    // a corner piece shifts every part found this way, so new children must go in front of the
    // counted ones.
    return t->GetChild(t->childCount() - fromLast)->gameObject();
}

// The upper bound of Range is exclusive, so three templates give 0, 1 or 2. The list must not be
// empty: DoPrepareGame checks each one before drawing from it.
const GameObject* PickTemplate(const std::vector<GameObject*>& templates) {
    return templates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(templates.size())))];
}

}  // namespace

// Without a playerController the answer is true, so a scene with no player counts as on foot.
// PlayerPosition, by contrast, insists on the controller.
bool GameManager::PlayerOnFoot() const {
    return playerController == nullptr || playerController->isPlayer;
}

Vector3 GameManager::PlayerPosition() const {
    UA_CHECK(playerController, "set the GameManager's playerController in the scene");
    return playerController->transform()->position();
}

// Each direction keeps its own length; SetupToRightStreetMode and SetupToLeftStreetMode draw
// theirs when the street turns. NONE gives 0.
float GameManager::CurrentStreetLength() const {
    switch (streetMode) {
        case StreetMode::STREET_UP:
            return upStreetLength;
        case StreetMode::STREET_DOWN:
            return downStreetLength;
        case StreetMode::STREET_RIGHT:
            return rightStreetLength;
        case StreetMode::STREET_LEFT:
            return leftStreetLength;
        case StreetMode::NONE:
            break;
    }
    return 0.0f;
}

// Builds the pools first, then lays the opening street from them. streetMode must already be
// STREET_UP or STREET_DOWN: in the other modes the vertical Move methods don't advance their
// positions, and all tiles and walls would land on one spot.
void GameManager::DoPrepareGame() {
    ScoreManager* score = ScoreManager::Instance();
    UA_CHECK(score, "put a ScoreManager in the scene before a run is prepared");
    score->Reset();

    // A scene made only for the run's flow carries no street.
    if (verticalFirstLand == nullptr) {
        engine::Debug::LogWarning("STREET: the scene has no start piece; no street is built");
        return;
    }
    // From here on the scene is known to want a street, so a missing piece is a setup error rather
    // than a reason to return early.
    UA_CHECK(verticalLeftWall && verticalRightWall && upWall && downWall && verticalLandPrefab &&
                 horizontalLandPrefab && horizontalFirstLand && verticalDiagonalLand,
             "set every street piece of the GameManager in the scene");
    // The house pools are reached with GetChild(0) to GetChild(3), so fewer than four children
    // would leave a size without a container.
    UA_CHECK(houseManager && houseManager->transform()->childCount() >= 4,
             "give the house container its four children, one per house size");
    UA_CHECK(vehicleManager && vehicleManager->transform()->childCount() >= 5,
             "give the vehicle container its five children, one per vehicle category");
    UA_CHECK(obstaclesManager && zombieManager,
             "set the GameManager's obstacle and zombie containers in the scene");
    UA_CHECK(currentEnv, "choose the environment before the street is built");

    engine::Transform* self = transform();
    verticalFirstLand->transform()->SetParent(self, true);
    verticalLeftWall->transform()->SetParent(self, true);
    verticalRightWall->transform()->SetParent(self, true);

    // For a wallNumber of 5 this gives 30 obstacles, 48 houses of each size and ceil(2.5) + 2 = 5
    // land tiles per axis.
    obstacleNumber = 5 * wallNumber + 5;
    totalHouseNumber = static_cast<float>(8 * wallNumber + 8);
    landNumber = std::ceil(0.5f * static_cast<float>(wallNumber)) + 2.0f;

    // These three positions mark where the next piece goes. The Move methods place a piece there
    // and then push the position on, so they must be set before EnableLand and the wall loop
    // below. The first step is yLandSize for walls too; later wall steps use wallSize.
    nextLeftWallPosition =
        verticalLeftWall->transform()->position() + engine::Vec3::back * yLandSize;
    nextRightWallPosition =
        verticalRightWall->transform()->position() + engine::Vec3::back * yLandSize;
    nextLandPosition = verticalFirstLand->transform()->position() + engine::Vec3::back * yLandSize;

    // The scene's own walls take slot 0 of their lists. They already stand in place, which is why
    // the laying loop further down starts at index 1.
    listLeftWall.push_back(verticalLeftWall);
    listRightWall.push_back(verticalRightWall);

    // Only an instance is destroyed; a template is merely let go, since new buildings are made
    // from it.
    if (mainHouse != nullptr && !mainHouse->IsTemplate()) engine::Destroy(mainHouse);
    mainHouse = nullptr;
    // A missing start building is only a warning: mainHouse stays null and the street is built all
    // the same.
    if (currentEnv->mainHouse != nullptr) {
        mainHouse = engine::Instantiate(*currentEnv->mainHouse);
    } else {
        engine::Debug::LogWarning("STREET: the environment has no start building");
    }

    // The index in this array is also the child index under houseManager. RefeshWall files houses
    // back by their HouseKind value into the same children, so this order, the container's
    // children and HOUSE_KIND have to agree.
    const std::vector<GameObject*>* houseTemplates[4] = {
        &currentEnv->houseLarge, &currentEnv->houseMedium, &currentEnv->houseSmall,
        &currentEnv->houseTall};
    // The count is per size, not in total: a wallNumber of 4 gives 40 of each, 160 houses
    // altogether.
    for (int n = 0; static_cast<float>(n) < totalHouseNumber; ++n) {
        for (int kind = 0; kind < 4; ++kind) {
            UA_CHECK(!houseTemplates[kind]->empty(),
                     "give the environment a house template of every size");
            GameObject* house = engine::Instantiate(*PickTemplate(*houseTemplates[kind]),
                                                    houseManager->transform()->GetChild(kind));
            house->SetActive(false);
        }
    }

    UA_CHECK(!currentEnv->brokenCars.empty(),
             "give the environment at least one obstacle template");
    for (int i = 1; i <= obstacleNumber; ++i) {
        GameObject* obstacle = engine::Instantiate(*PickTemplate(currentEnv->brokenCars),
                                                   obstaclesManager->transform());
        obstacle->SetActive(false);
        obstacle->name += std::to_string(i);
    }

    UA_CHECK(!currentEnv->zombies.empty(), "give the environment at least one zombie template");
    zombieObjectPool = std::make_shared<GameObjectPool>(zombieManager);
    for (int i = 0; i < zombieNumber; ++i) MakePooledZombie()->SetActive(false);

    // The category comes from the template's name here and from the vehicle's own name in
    // RefeshWall. Both must give the same child of vehicleManager, or a vehicle returns to a
    // different container than it left.
    for (GameObject* tmpl : currentEnv->vehicles) {
        GameObject* vehicle = engine::Instantiate(
            *tmpl, vehicleManager->transform()->GetChild(VehicleCategory(tmpl->name)));
        vehicle->SetActive(false);
    }

    // Copies stay inactive until they are laid, and their order in the row is the order in which
    // the indices walk them.
    auto copies = [self](const GameObject& original, int count, std::vector<GameObject*>& row) {
        for (int i = 0; i < count; ++i) {
            GameObject* copy = engine::Instantiate(original, self);
            copy->SetActive(false);
            row.push_back(copy);
        }
    };
    // The left and right lists already hold the scene's wall, so wallNumber copies bring them to
    // wallNumber + 1, the length of the up and down lists. Paired lists must be equally long
    // because one index serves both sides. Copying also has to come before CreateHouseY dresses
    // the scene's walls, or every copy would carry those houses along.
    copies(*verticalLeftWall, wallNumber, listLeftWall);
    copies(*verticalRightWall, wallNumber, listRightWall);
    copies(*upWall, wallNumber + 1, listUpWall);
    copies(*downWall, wallNumber + 1, listDownWall);
    // One tile per axis on each pass, so both land lists end up the same length.
    for (int i = 0; static_cast<float>(i) < landNumber; ++i) {
        copies(*verticalLandPrefab, 1, verticalListLand);
        copies(*horizontalLandPrefab, 1, horizontalListLand);
    }

    // The pieces of both axes take houses, zombies and wrecks from the pools as they are laid:
    // room for a full piece now, as the other axis' pieces are first dressed in the middle of play.
    for (const auto* row : {&listLeftWall, &listRightWall, &listUpWall, &listDownWall,
                            &verticalListLand, &horizontalListLand}) {
        for (GameObject* piece : *row) ReserveRoomForHouses(piece);
    }
    for (GameObject* piece :
         {verticalFirstLand.get(), horizontalFirstLand.get(), verticalDiagonalLand.get()}) {
        if (piece != nullptr) ReserveRoomForHouses(piece);
    }

    // With wallNumber 4 and STREET_DOWN, the four tiles land at 1, 2, 3 and 4 times yLandSize
    // behind the start piece, and nextLandPosition is left at 5 times.
    EnableLand();

    // Counted first: every row of houses becomes a child of the wall being walked.
    const int leftPoints = CountChildrenTagged(verticalLeftWall, "Point");
    const int rightPoints = CountChildrenTagged(verticalRightWall, "Point");
    // The scene's pair gets one CreateHouseY call per anchor, while a wall laid by the Move
    // methods gets a single call.
    for (int n = 0; n < leftPoints; ++n) CreateHouseY(verticalLeftWall, false);
    for (int n = 0; n < rightPoints; ++n) CreateHouseY(verticalRightWall, true);

    // Fresh copies hold nothing yet, so no RefeshWall is needed here. Each wall is moved and
    // dressed while inactive, then shown, and the zombies come last because ActiveToJombieZ takes
    // both walls of the pair.
    for (int index = 1; index < static_cast<int>(listLeftWall.size()); ++index) {
        MoveLeftWallToNextPosition(index);
        listLeftWall[static_cast<size_t>(index)]->SetActive(true);
        MoveRightWallToNextPosition(index);
        listRightWall[static_cast<size_t>(index)]->SetActive(true);
        ActiveToJombieZ(listLeftWall[static_cast<size_t>(index)],
                        listRightWall[static_cast<size_t>(index)]);
    }

    ActiveToVehicleZ();
}

// The piece itself and every wall in it that houses stand along (one with "Point" anchors),
// however deep: a corner piece holds its walls inside an extra piece.
void GameManager::ReserveRoomForHouses(GameObject* piece) {
    // The piece reserves for itself here because the recursive part examines only what lies below
    // it.
    piece->ReserveChildren(PIECE_ROOM);
    ReserveRoomForHousesBelow(piece);
}

void GameManager::ReserveRoomForHousesBelow(GameObject* piece) {
    for (const auto& child : piece->children()) {
        // Reserving room in the child leaves the piece's own child list untouched, so the loop
        // over it stays valid.
        if (HasChildTagged(child.get(), "Point")) child->ReserveChildren(PIECE_ROOM);
        ReserveRoomForHousesBelow(child.get());
    }
}

// Lays the vertical tiles in list order from nextLandPosition. Horizontal tiles are left inactive
// until a street turns.
void GameManager::EnableLand() {
    for (GameObject* tile : verticalListLand) {
        MoveVerticalLandToNextPosition(tile);
        tile->SetActive(true);
    }
}

// Places the wall at the stored position, then moves that position one wallSize along the street.
// In a horizontal mode the position stays put. The house call only adds, so a wall that is used
// again must go through RefeshWall first.
void GameManager::MoveLeftWallToNextPosition(int index) {
    GameObject* segment = listLeftWall[static_cast<size_t>(index)];
    segment->transform()->SetPosition(nextLeftWallPosition);
    if (streetMode == StreetMode::STREET_UP) {
        nextLeftWallPosition = segment->transform()->position() + engine::Vec3::forward * wallSize;
    } else if (streetMode == StreetMode::STREET_DOWN) {
        nextLeftWallPosition = segment->transform()->position() + engine::Vec3::back * wallSize;
    }
    if (HasChildTagged(segment, "Point")) CreateHouseY(segment, false);
}

void GameManager::MoveRightWallToNextPosition(int index) {
    GameObject* segment = listRightWall[static_cast<size_t>(index)];
    segment->transform()->SetPosition(nextRightWallPosition);
    if (streetMode == StreetMode::STREET_UP) {
        nextRightWallPosition = segment->transform()->position() + engine::Vec3::forward * wallSize;
    } else if (streetMode == StreetMode::STREET_DOWN) {
        nextRightWallPosition = segment->transform()->position() + engine::Vec3::back * wallSize;
    }
    // The flag tells CreateHouseY which side it dresses: true for right walls, false for left
    // ones.
    if (HasChildTagged(segment, "Point")) CreateHouseY(segment, true);
}

void GameManager::MoveUpWallToNextPosition(int index) {
    GameObject* segment = listUpWall[static_cast<size_t>(index)];
    segment->transform()->SetPosition(nextUpWallPosition);
    // Horizontal walls follow each other at three quarters of wallSize: with a wallSize of 40, one
    // every 30 units. MoveDownWallToNextPosition must use the same step, or the two sides drift
    // apart.
    const float step = wallSize * 0.75f;
    if (streetMode == StreetMode::STREET_LEFT) {
        nextUpWallPosition = segment->transform()->position() + engine::Vec3::left * step;
    } else if (streetMode == StreetMode::STREET_RIGHT) {
        nextUpWallPosition = segment->transform()->position() + engine::Vec3::right * step;
    }
    if (HasChildTagged(segment, "Point")) CreateHouseX(segment, true);
}

void GameManager::MoveDownWallToNextPosition(int index) {
    GameObject* segment = listDownWall[static_cast<size_t>(index)];
    segment->transform()->SetPosition(nextDownWallPosition);
    const float step = wallSize * 0.75f;
    if (streetMode == StreetMode::STREET_LEFT) {
        nextDownWallPosition = segment->transform()->position() + engine::Vec3::left * step;
    } else if (streetMode == StreetMode::STREET_RIGHT) {
        nextDownWallPosition = segment->transform()->position() + engine::Vec3::right * step;
    }
    if (HasChildTagged(segment, "Point")) CreateHouseX(segment, false);
}

// nextLandPosition is shared by vertical tiles, horizontal tiles and corner pieces. After a turn
// it must be set again from the corner before tiles of the other axis are laid, as the SetupTo
// methods do.
void GameManager::MoveVerticalLandToNextPosition(GameObject* land) {
    land->transform()->SetPosition(nextLandPosition);
    if (streetMode == StreetMode::STREET_UP) {
        nextLandPosition = land->transform()->position() + engine::Vec3::forward * yLandSize;
    } else if (streetMode == StreetMode::STREET_DOWN) {
        nextLandPosition = land->transform()->position() + engine::Vec3::back * yLandSize;
    }
}

// Same scheme as the vertical tiles, but along x with xLandSize, and it advances only in
// STREET_LEFT and STREET_RIGHT.
void GameManager::MoveHorizontalLandToNextPosition(GameObject* land) {
    land->transform()->SetPosition(nextLandPosition);
    if (streetMode == StreetMode::STREET_LEFT) {
        nextLandPosition = land->transform()->position() + engine::Vec3::left * xLandSize;
    } else if (streetMode == StreetMode::STREET_RIGHT) {
        nextLandPosition = land->transform()->position() + engine::Vec3::right * xLandSize;
    }
}

// Recycles one wall pair: strip both walls, move and dress them, then add what stands between
// them. Stripping must come first, since the Move calls hang new houses on the wall and RefeshWall
// afterwards would take them off again.
void GameManager::SetWallAndZombie(int index) {
    const auto i = static_cast<size_t>(index);
    switch (streetMode) {
        case StreetMode::STREET_RIGHT:
        case StreetMode::STREET_LEFT:
            RefeshWall(listUpWall[i]);
            RefeshWall(listDownWall[i]);
            MoveUpWallToNextPosition(index);
            MoveDownWallToNextPosition(index);
            ActiveToJombieX(listUpWall[i], listDownWall[i]);
            break;
        case StreetMode::STREET_UP:
        case StreetMode::STREET_DOWN:
            RefeshWall(listLeftWall[i]);
            RefeshWall(listRightWall[i]);
            MoveLeftWallToNextPosition(index);
            MoveRightWallToNextPosition(index);
            ActiveToJombieZ(listLeftWall[i], listRightWall[i]);
            break;
        case StreetMode::NONE:
            break;
    }
}

// Walks the wall pairs as a ring: with five pairs the index runs 0, 1, 2, 3, 4 and back to 0, so
// the pair laid longest ago is the next to move. The index is used before it is raised.
void GameManager::MoveZ_WallToObj() {
    SetWallAndZombie(verticalWallIndex);
    if (++verticalWallIndex >= static_cast<int>(listLeftWall.size())) verticalWallIndex = 0;
}

// The horizontal ring has its own index, so a turn doesn't disturb the place reached in the
// vertical one.
void GameManager::MoveX_WallToObj() {
    SetWallAndZombie(horizontalListIndex);
    if (++horizontalListIndex >= static_cast<int>(listUpWall.size())) horizontalListIndex = 0;
}

// The lists are members that are reused, so a result holds only until the next ListObj call of the
// same kind. VEHICLE leaves the switch and gets the list returned at the end.
std::vector<GameObject*>& GameManager::ScratchList(RefreshWall_Kind kind) {
    switch (kind) {
        case RefreshWall_Kind::HOUSE:
            return listHouse;
        case RefreshWall_Kind::ZOMBIE:
            return listZombie;
        case RefreshWall_Kind::OBSTACLE:
            return listBrokenCar;
        case RefreshWall_Kind::VEHICLE:
            break;
    }
    return listVehicle;
}

void GameManager::ListObj(GameObject* wall, RefreshWall_Kind kind) {
    std::vector<GameObject*>& list = ScratchList(kind);
    // Clearing keeps the vector's storage, so repeated stripping during play seldom has to
    // allocate.
    list.clear();
    switch (kind) {
        case RefreshWall_Kind::HOUSE:
            objName = "House";
            break;
        case RefreshWall_Kind::ZOMBIE:
            objName = "Zombie";
            break;
        case RefreshWall_Kind::OBSTACLE:
            objName = "Obstacle";
            break;
        case RefreshWall_Kind::VEHICLE:
            objName = "Vehicle";
            break;
    }
    // Collected in full first: moving a child out of the wall while walking its children
    // would skip the next one.
    for (const auto& child : wall->children()) {
        if (child->CompareTag(objName)) list.push_back(child.get());
    }
}

// Sends everything a wall carries back to its container, inactive and ready for reuse. Only direct
// children with one of the four tags are touched; the wall keeps its place, its active state and
// its "Point" anchors.
void GameManager::RefeshWall(GameObject* wall) {
    ListObj(wall, RefreshWall_Kind::HOUSE);
    for (GameObject* house : listHouse) {
        house->SetActive(false);
        const HouseKind* houseKind = house->GetComponent<HouseKind>();
        // A house without a HouseKind has no container to go to, so it stays on the wall, switched
        // off.
        if (houseKind == nullptr) continue;
        const int kind = static_cast<int>(houseKind->kind);
        // kind becomes a child index on the next line, so anything outside 0 to END - 1 is skipped
        // and the house likewise stays on the wall.
        if (kind < 0 || kind >= static_cast<int>(HOUSE_KIND::END)) continue;
        house->transform()->SetParent(houseManager->transform()->GetChild(kind), true);
    }

    ListObj(wall, RefreshWall_Kind::ZOMBIE);
    for (GameObject* zombie : listZombie) {
        zombie->SetActive(false);
        zombie->transform()->SetParent(zombieManager->transform(), true);
    }

    ListObj(wall, RefreshWall_Kind::OBSTACLE);
    for (GameObject* obstacle : listBrokenCar) {
        obstacle->SetActive(false);
        obstacle->transform()->SetParent(obstaclesManager->transform(), true);
        // A kinematic body isn't driven by gravity or collisions, so a stored obstacle keeps
        // still. Not every obstacle needs a Rigidbody, hence the test.
        if (auto* body = obstacle->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    }

    ListObj(wall, RefreshWall_Kind::VEHICLE);
    for (GameObject* vehicle : listVehicle) {
        vehicle->SetActive(false);
        vehicle->transform()->SetParent(
            vehicleManager->transform()->GetChild(VehicleCategory(vehicle->name)), true);
    }
}

// Strips and dresses a wall without moving it, for the walls inside a corner piece, which travel
// with that piece.
void GameManager::CopyWall(GameObject* wall, bool isRight) {
    RefeshWall(wall);
    if (HasChildTagged(wall, "Point")) CreateHouseY(wall, isRight);
}

// Lays a corner or start piece: place it, turn it if needed, then dress its two walls.
// nextLandPosition isn't advanced here; the SetupTo methods work out the next one from where
// horizontalFirstLand now stands, so they have to run after this has placed it.
void GameManager::ActiveFirstLand(GameObject* firstLand) {
    firstLand->SetActive(true);
    firstLand->transform()->SetParent(transform(), true);
    firstLand->transform()->SetPosition(nextLandPosition);
    // The diagonal corner is turned to the street it closes before its walls are dressed:
    // dressing first and turning after would swing the houses of a corner whose previous
    // turn differed onto the road.
    if (firstLand == verticalDiagonalLand) {
        if (streetMode == StreetMode::STREET_RIGHT) {
            firstLand->transform()->SetRotation(engine::Euler(0.0f, 0.0f, 0.0f));
        } else if (streetMode == StreetMode::STREET_LEFT) {
            // Half a turn about the vertical axis makes one diagonal piece serve both directions.
            // The rotation is set outright, not added, so a previous turn leaves no trace.
            firstLand->transform()->SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
        }
    }
    // The fifth child from the end is dressed as the left wall and the fourth as the right one. In
    // a piece with 7 children these are indices 2 and 3.
    CopyWall(ChildFromLast(firstLand, 5), false);
    CopyWall(ChildFromLast(firstLand, 4), true);
    // The piece is reused, so a kerb switched on during an earlier use has to be switched off
    // again each time it is laid.
    if (firstLand == horizontalFirstLand) SetNorthMouthClosed(false);
}

// Finds the kerb by name among the direct children of horizontalFirstLand; if none has that name,
// nothing changes.
void GameManager::SetNorthMouthClosed(bool closed) {
    for (const auto& child : horizontalFirstLand->children()) {
        if (child->name == NORTH_MOUTH_KERB) child->SetActive(closed);
    }
}

// Lays and shows one vertical pair. Unlike SetWallAndZombie it doesn't strip the walls, so
// whatever they still carry stays on them beside the new houses.
void GameManager::ActiveVerticalObj(int i) {
    const auto k = static_cast<size_t>(i);
    MoveLeftWallToNextPosition(i);
    listLeftWall[k]->SetActive(true);
    MoveRightWallToNextPosition(i);
    listRightWall[k]->SetActive(true);
    ActiveToJombieZ(listLeftWall[k], listRightWall[k]);
}

// The horizontal counterpart, with the same condition that the pair be stripped beforehand.
void GameManager::ActiveHorizontalObj(int i) {
    const auto k = static_cast<size_t>(i);
    MoveUpWallToNextPosition(i);
    listUpWall[k]->SetActive(true);
    MoveDownWallToNextPosition(i);
    listDownWall[k]->SetActive(true);
    ActiveToJombieX(listUpWall[k], listDownWall[k]);
}

// The offsets below join the first horizontal wall pair and tile to the corner's anchors; they
// come from the pieces' geometry.
void GameManager::SetupToRightStreetMode() {
    streetMode = StreetMode::STREET_RIGHT;
    // A right turn starts from the third part from the end, a left turn from the second. The down
    // wall is then derived from the up wall with an offset common to both turns, so the pair keeps
    // the same spacing either way.
    nextUpWallPosition =
        ChildFromLast(horizontalFirstLand, 3)->transform()->position() + streetTable.toRight.upWall;
    nextDownWallPosition = nextUpWallPosition + streetTable.pairs.downWall;
    nextLandPosition = horizontalFirstLand->transform()->position() + streetTable.toRight.land;
    // The exclusive upper bound makes this a whole number from 200 to 299, which
    // CurrentStreetLength returns while the street runs right.
    rightStreetLength = static_cast<float>(engine::Random::Range(200, 299 + 1));
}

// Mirrors the right turn with its own anchor and offsets. The mode set here also decides that
// later Move calls step left, so it must be in place before any horizontal piece is laid.
void GameManager::SetupToLeftStreetMode() {
    streetMode = StreetMode::STREET_LEFT;
    nextUpWallPosition =
        ChildFromLast(horizontalFirstLand, 2)->transform()->position() + streetTable.toLeft.upWall;
    nextDownWallPosition = nextUpWallPosition + streetTable.pairs.downWall;
    nextLandPosition = horizontalFirstLand->transform()->position() + streetTable.toLeft.land;
    leftStreetLength = static_cast<float>(engine::Random::Range(200, 299 + 1));
}
