// GameManager: the routines that move pieces left behind ahead of the player, and the tidying
// of the previous street after a turn.
#include <cmath>

#include "engine/Camera.h"
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/GameManager.h"

namespace {

using engine::GameObject;

// The camera is looked up and the point projected on each call, so a piece that stands still in
// the world gets a new coordinate as the camera moves on.
engine::Vector3 Viewport(const GameObject* obj) {
    const engine::Camera* camera = engine::Camera::main();
    UA_CHECK(camera,
             "tag a camera MainCamera in the scene: the street's recyclers look through it");
    return camera->WorldToViewportPoint(obj->transform()->position());
}

// The marker is found by its place among the children: a child appended after it would become the
// point that both tidying methods measure from.
GameObject* LastChild(GameObject* obj) {
    engine::Transform* t = obj->transform();
    UA_CHECK(t->childCount() > 0, "end every corner piece with its turn marker as the last child");
    return t->GetChild(t->childCount() - 1)->gameObject();
}

// Whether a piece at viewport coordinate `value` has fallen behind the street's direction.
bool PastThreshold(StreetMode mode, float value, float threshold) {
    // Going up or right, pieces left behind slide to lower coordinates; going down or left, to
    // higher ones. With a threshold of -0.5, a value of -0.6 is past on an up street; with 1.5, a
    // value of 1.6 is past on a down street. A value equal to the threshold is not past.
    switch (mode) {
        case StreetMode::STREET_UP:
        case StreetMode::STREET_RIGHT:
            return value < threshold;
        case StreetMode::STREET_DOWN:
        case StreetMode::STREET_LEFT:
            return value > threshold;
        case StreetMode::NONE:
            break;
    }
    return false;
}

}  // namespace

// The thresholds differ on foot and driving. They are chosen once, when the street's recycler
// begins: boarding or leaving a vehicle later in the same street does not change them.
engine::Routine GameManager::CheckAndMoveWall_Z_AndLand_Z() {
    const bool onFoot = PlayerOnFoot();
    // Any mode but STREET_DOWN takes the up entry, even a horizontal one, for which the loop's own
    // test then moves nothing.
    const StreetTable::Threshold& t =
        streetMode == StreetMode::STREET_DOWN ? streetTable.recycle.down : streetTable.recycle.up;
    const float threshold = onFoot ? t.onFoot : t.driving;
    // The lists are tested once, before the loop indexes them on each pass, so they must not be
    // emptied while the routine runs.
    if (listRightWall.empty() || verticalListLand.empty()) co_return;
    for (;;) {
        if (_gameState == ::GameState::GameOver) co_return;
        // Only this axis's directions count: a horizontal mode moves nothing here.
        const bool vertical =
            streetMode == StreetMode::STREET_UP || streetMode == StreetMode::STREET_DOWN;
        // The right wall stands for its pair, and only the pair at the cursor is tested. Unlike
        // the tile cursor below, verticalWallIndex is not advanced in this loop.
        const GameObject* pair = listRightWall[static_cast<size_t>(verticalWallIndex)];
        if (vertical && PastThreshold(streetMode, Viewport(pair).y, threshold)) MoveZ_WallToObj();
        GameObject* tile = verticalListLand[static_cast<size_t>(verticalListLandIndex)];
        if (vertical && PastThreshold(streetMode, Viewport(tile).y, threshold)) {
            MoveVerticalLandToNextPosition(tile);
            // The tiles form a ring: with four of them the cursor goes from 3 to 4, which equals
            // the size, and so back to 0.
            if (++verticalListLandIndex >= static_cast<int>(verticalListLand.size())) {
                verticalListLandIndex = 0;
            }
        }
        // A pass moves at most one wall pair and one tile, so this wait caps how fast the street
        // can be extended.
        co_await engine::Seconds{0.5f};
    }
}

engine::Routine GameManager::CheckAndMoveWall_X_AndLand_X() {
    const bool onFoot = PlayerOnFoot();
    // Here the fallback is the left entry: any mode but STREET_RIGHT takes it.
    const StreetTable::Threshold& t = streetMode == StreetMode::STREET_RIGHT
                                          ? streetTable.recycle.right
                                          : streetTable.recycle.left;
    const float threshold = onFoot ? t.onFoot : t.driving;
    if (listUpWall.empty() || horizontalListLand.empty()) co_return;
    for (;;) {
        if (_gameState == ::GameState::GameOver) co_return;
        const bool horizontal =
            streetMode == StreetMode::STREET_RIGHT || streetMode == StreetMode::STREET_LEFT;
        const GameObject* pair = listUpWall[static_cast<size_t>(horizontalListIndex)];
        // Same scheme as the vertical routine, but judged by viewport x, with the up wall standing
        // for its pair.
        if (horizontal && PastThreshold(streetMode, Viewport(pair).x, threshold)) MoveX_WallToObj();
        GameObject* tile = horizontalListLand[static_cast<size_t>(horizontalListLandIndex)];
        if (horizontal && PastThreshold(streetMode, Viewport(tile).x, threshold)) {
            MoveHorizontalLandToNextPosition(tile);
            if (++horizontalListLandIndex >= static_cast<int>(horizontalListLand.size())) {
                horizontalListLandIndex = 0;
            }
        }
        co_await engine::Seconds{0.5f};
    }
}

// The start building goes at half a screen above the top, the start piece, which reaches
// further down, at a whole screen.
engine::Routine GameManager::CheckSantaHouseAndVerticalFirstLand() {
    if (verticalFirstLand == nullptr) co_return;
    for (;;) {
        if (_gameState == ::GameState::GameOver) co_return;
        // The house is tested before the start piece because the routine ends with that piece: in
        // the other order, a house crossing its limit in the same frame would stay visible.
        if (mainHouse != nullptr &&
            Viewport(mainHouse).y > streetTable.startArea.mainHouseViewportY)
            mainHouse->SetActive(false);
        if (Viewport(verticalFirstLand).y > streetTable.startArea.firstLandViewportY) {
            verticalFirstLand->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// The index is passed by value, so a cursor that moves on during the wait does not change which
// pair is hidden. It must be valid in both rows.
engine::Routine GameManager::CheckVerticalListWall(int checkIndex) {
    co_await engine::Seconds{1.5f};
    listLeftWall[static_cast<size_t>(checkIndex)]->SetActive(false);
    listRightWall[static_cast<size_t>(checkIndex)]->SetActive(false);
}

// Each row and the tiles are walked by their own counts, so any wallNumber strips every pair.
void GameManager::SetVerticalDisable() {
    engine::Debug::Log("SetVerticalDisable");
    if (_gameState == ::GameState::GameOver) return;
    // Until the player is farther than the limit from the corner's marker, the method schedules
    // itself again every 0.1 seconds. With a limit of 10, distances of 8 and 10 wait and 10.1
    // clears the street. Game over ends the chain, leaving the pieces as they are.
    if (std::abs(PlayerPosition().x - LastChild(horizontalFirstLand)->transform()->position().x) <=
        streetTable.tidying.verticalClearX) {
        Invoke("SetVerticalDisable", 0.1f, [this] { SetVerticalDisable(); });
        return;
    }
    engine::Debug::Log("distance > 10");
    // The left row's size bounds both rows, so the right row must be at least as long.
    for (size_t i = 0; i < listLeftWall.size(); ++i) {
        RefeshWall(listLeftWall[i]);
        RefeshWall(listRightWall[i]);
        listLeftWall[i]->SetActive(false);
        listRightWall[i]->SetActive(false);
    }
    for (GameObject* tile : verticalListLand) tile->SetActive(false);
}

void GameManager::SetHorizontalDisable() {
    if (_gameState == ::GameState::GameOver) return;
    // The mirror of SetVerticalDisable: the distance is taken along z, from the marker of
    // verticalDiagonalLand.
    if (std::abs(PlayerPosition().z - LastChild(verticalDiagonalLand)->transform()->position().z) <=
        streetTable.tidying.horizontalClearZ) {
        Invoke("SetHorizontalDisable", 0.1f, [this] { SetHorizontalDisable(); });
        return;
    }
    for (size_t i = 0; i < listUpWall.size(); ++i) {
        RefeshWall(listUpWall[i]);
        RefeshWall(listDownWall[i]);
        listUpWall[i]->SetActive(false);
        listDownWall[i]->SetActive(false);
    }
    for (GameObject* tile : horizontalListLand) tile->SetActive(false);
}

void GameManager::SetHorizontalLandOfExtra() {
    engine::Transform* corner = horizontalFirstLand->transform();
    UA_CHECK(corner->childCount() >= 6,
             "build the horizontal corner with its extra land, six children from the end");
    // Counted from the end: with eight children this hides index 2, with exactly six index 0.
    // Adding or removing a child behind the extra land would hide a different one.
    corner->GetChild(corner->childCount() - 6)->gameObject()->SetActive(false);
}
