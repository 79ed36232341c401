// The game manager's per-frame street update (street ends, corners, turns) and the time score.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/GameManager.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "ui/CoinManager.h"
#include "ui/ScoreManager.h"
#include "ui/UIManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Child [n - k] of a corner piece, counted from the last child.
GameObject* FromLast(GameObject* piece, int k) {
    engine::Transform* t = piece->transform();
    return t->GetChild(t->childCount() - k)->gameObject();
}

// A street length: a whole number from 200 to 299, kept as a float.
float RandomStreetLength() {
    return static_cast<float>(engine::Random::Range(200, 300));
}

// Rounds to the nearest integer, halves to the even neighbour.
float RoundHalfEven(float v) {
    return std::nearbyint(v);
}

}  // namespace

void GameManager::Update() {
    // Between runs, now and then: what the menus write (choices, rewards) reaches the file too.
    constexpr float SETTINGS_CHECKPOINT_EVERY = 30.0f;
    if (_gameState == ::GameState::Prepare || _gameState == ::GameState::GameOver) {
        _sinceSettingsCheckpoint += engine::Time::unscaledDeltaTime();
        if (_sinceSettingsCheckpoint >= SETTINGS_CHECKPOINT_EVERY) CheckpointSettings();
    }
    if (_gameState == ::GameState::Paused) return;
    // While the player drives the street neither ends nor turns; the recycler alone lays pieces.
    if (playerController == nullptr || !playerController->isPlayer) return;
    // The world is built at the end of the start-up frame; until then there is no street.
    if (listLeftWall.empty() || verticalListLand.empty() || listUpWall.empty()) return;
    switch (streetMode) {
        case StreetMode::STREET_UP:
            StepUpStreet();
            break;
        case StreetMode::STREET_DOWN:
            StepDownStreet();
            break;
        case StreetMode::STREET_RIGHT:
            StepRightStreet();
            break;
        case StreetMode::STREET_LEFT:
            StepLeftStreet();
            break;
        case StreetMode::NONE:
            break;
    }
    if (uiManager && uiManager->vehicleMark && uiManager->vehicleMark->activeSelf())
        SetVehicleMarkToUI();
}

void GameManager::StopStreetRoutines() {
    // A street end stops the manager's routines (the recyclers, the tidying waits), but not the
    // ones that would leave the run broken if cut: the pre-game-over restore (else the state
    // stays PreGameOver), a corner framing in progress (else the player stands still), and the
    // game-over music and restart sequences (else a restart pressed after death is lost).
    StopAllRoutinesExcept(
        {_preGameOverRoutine, _cameraTurnRoutine, _musicRoutine, _restartRoutine});
}

bool GameManager::CloseStreetPast(float length) {
    if (totalDistance <= length) return false;
    isLoadingLand = false;
    StopStreetRoutines();
    return true;
}

void GameManager::HideTileLaidLast() {
    GameObject* last = verticalListLand[static_cast<size_t>(verticalListLandIndex - 1)];
    last->SetActive(false);
    nextLandPosition = last->transform()->position();
}

void GameManager::StepUpStreet() {
    const Vector3 player = PlayerPosition();
    totalDistance = std::fabs(playerPointPos.y - player.z);
    if (isLoadingLand) {
        if (!CloseStreetPast(upStreetLength)) return;
        if (verticalListLandIndex != 0) HideTileLaidLast();
        int j = verticalWallIndex != 0 ? verticalWallIndex : static_cast<int>(listLeftWall.size());
        j -= 1;
        if (nextLandPosition.z < listLeftWall[static_cast<size_t>(j)]->transform()->position().z) {
            listLeftWall[static_cast<size_t>(j)]->SetActive(false);
            listRightWall[static_cast<size_t>(j)]->SetActive(false);
        }
        nextLandPosition.z += streetTable.upEnd.cornerZ;
        ActiveFirstLand(horizontalFirstLand);
        GameObject* extra = FromLast(horizontalFirstLand, 6);
        extra->SetActive(true);
        CopyWall(FromLast(extra, 2), false);
        CopyWall(FromLast(extra, 1), true);
        return;
    }
    if (FromLast(horizontalFirstLand, 1)->transform()->position().z < player.z) {
        TurnIntoHorizontalStreet();
        Invoke("SetHorizontalLandOfExtra", 5.0f, [this] { SetHorizontalLandOfExtra(); });
        ActiveToVehicleX();
        StartRoutine(CheckAndMoveWall_X_AndLand_X());
    }
}

void GameManager::StepDownStreet() {
    const Vector3 player = PlayerPosition();
    totalDistance = std::fabs(playerPointPos.y - player.z);
    if (isLoadingLand) {
        if (!CloseStreetPast(downStreetLength)) return;
        if (verticalListLandIndex != 0) {
            HideTileLaidLast();
            const int j =
                verticalWallIndex != 0 ? verticalWallIndex : static_cast<int>(listLeftWall.size());
            if (nextLandPosition.z >
                listLeftWall[static_cast<size_t>(j - 1)]->transform()->position().z) {
                StartRoutine(CheckVerticalListWall(j - 1));
            }
        } else {
            // The tile cursor has just wrapped: no tile is hidden and the land position stays.
            const float lastTileZ = verticalListLand.back()->transform()->position().z;
            if (lastTileZ >
                listLeftWall[0]->transform()->position().z - streetTable.downEnd.wrapMargin) {
                StartRoutine(CheckVerticalListWall(verticalWallIndex));
            } else {
                const float v =
                    std::fabs(RoundHalfEven(verticalListLand[0]->transform()->position().z));
                const float s = std::fabs(listLeftWall[0]->transform()->position().z) -
                                std::fabs(listLeftWall[1]->transform()->position().z);
                for (size_t k = 0; k < listLeftWall.size(); ++k) {
                    const float u =
                        std::fabs(RoundHalfEven(listLeftWall[k]->transform()->position().z));
                    if ((s > 0.0f && v < u) || (s <= 0.0f && v > u)) {
                        const auto w = static_cast<size_t>(verticalWallIndex);
                        RefeshWall(listLeftWall[w]);
                        RefeshWall(listRightWall[w]);
                        MoveLeftWallToNextPosition(verticalWallIndex);
                        MoveRightWallToNextPosition(verticalWallIndex);
                        break;
                    }
                }
            }
        }
        nextLandPosition.z += streetTable.downEnd.cornerZ;
        ActiveFirstLand(horizontalFirstLand);
        return;
    }
    if (FromLast(horizontalFirstLand, 1)->transform()->position().z > player.z) {
        TurnIntoHorizontalStreet();
        // Vertical streets have no kerbs, so the down street just left would be a way off the
        // road through the gaps between its houses, and the screen's side edges never end a
        // horizontal run.
        SetNorthMouthClosed(true);
        ActiveToVehicleX();
        StartRoutine(CheckAndMoveWall_X_AndLand_X());
    }
}

void GameManager::StepRightStreet() {
    const Vector3 player = PlayerPosition();
    totalDistance = std::fabs(player.x - playerPointPos.x);
    if (isLoadingLand) {
        if (!CloseStreetPast(rightStreetLength)) return;
        if (horizontalListLandIndex != horizontalListIndex) {
            const int h = horizontalListIndex;
            RefeshWall(listUpWall[static_cast<size_t>(h)]);
            RefeshWall(listDownWall[static_cast<size_t>(h)]);
            MoveUpWallToNextPosition(h);
            MoveDownWallToNextPosition(h);
            ActiveToJombieX(listUpWall[static_cast<size_t>(h)],
                            listDownWall[static_cast<size_t>(h)]);
            horizontalListIndex = (h + 1) % static_cast<int>(listUpWall.size());
        }
        nextLandPosition += streetTable.rightEnd.corner;
        // The corner takes its yaw before it is dressed, so its houses stand on the right side
        // whatever the previous corner's yaw was.
        verticalDiagonalLand->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
        ActiveFirstLand(verticalDiagonalLand);
        return;
    }
    if (FromLast(verticalDiagonalLand, 1)->transform()->position().x < player.x) {
        isLoadingLand = true;
        if (engine::Random::Range(0, 2) == 1) {
            streetMode = StreetMode::STREET_UP;
            nextLeftWallPosition = FromLast(verticalDiagonalLand, 3)->transform()->position() +
                                   streetTable.rightToUp.leftWall;
            nextLandPosition += streetTable.rightToUp.land;
            upStreetLength = RandomStreetLength();
        } else {
            streetMode = StreetMode::STREET_DOWN;
            nextLeftWallPosition = FromLast(verticalDiagonalLand, 2)->transform()->position() +
                                   streetTable.rightToDown.leftWall;
            nextLandPosition += streetTable.rightToDown.land;
            downStreetLength = RandomStreetLength();
        }
        nextRightWallPosition = nextLeftWallPosition + streetTable.pairs.rightWall;
        VerticalTurnSteps();
    }
}

void GameManager::StepLeftStreet() {
    const Vector3 player = PlayerPosition();
    totalDistance = std::fabs(player.x - playerPointPos.x);
    if (isLoadingLand) {
        if (!CloseStreetPast(leftStreetLength)) return;
        if (horizontalListLandIndex != horizontalListIndex) {
            const int j = horizontalListIndex != 0 ? horizontalListIndex
                                                   : static_cast<int>(listUpWall.size());
            listUpWall[static_cast<size_t>(j - 1)]->SetActive(false);
            listDownWall[static_cast<size_t>(j - 1)]->SetActive(false);
        }
        nextLandPosition += streetTable.leftEnd.corner;
        verticalDiagonalLand->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
        ActiveFirstLand(verticalDiagonalLand);
        return;
    }
    if (FromLast(verticalDiagonalLand, 1)->transform()->position().x > player.x) {
        // After a left street the run always turns down.
        isLoadingLand = true;
        streetMode = StreetMode::STREET_DOWN;
        nextLeftWallPosition = FromLast(verticalDiagonalLand, 2)->transform()->position() +
                               streetTable.leftToDown.leftWall;
        nextRightWallPosition = nextLeftWallPosition + streetTable.pairs.rightWall;
        nextLandPosition += streetTable.leftToDown.land;
        downStreetLength = RandomStreetLength();
        VerticalTurnSteps();
    }
}

void GameManager::TurnIntoHorizontalStreet() {
    isLoadingLand = true;
    if (engine::Random::Range(0, 2) == 1) {
        SetupToLeftStreetMode();
    } else {
        SetupToRightStreetMode();
    }
    _cameraTurnRoutine = StartRoutine(cameraController->CheckCameraToPlayer(streetMode));
    playerPointPos.x = FromLast(horizontalFirstLand, 1)->transform()->position().x;
    playerController->TurnPlayerSpeed(true);
    for (size_t i = 0; i < listUpWall.size(); ++i) {
        RefeshWall(listUpWall[i]);
        RefeshWall(listDownWall[i]);
        ActiveHorizontalObj(static_cast<int>(i));
    }
    for (GameObject* tile : horizontalListLand) {
        MoveHorizontalLandToNextPosition(tile);
        tile->SetActive(true);
    }
    verticalWallIndex = verticalListLandIndex = horizontalListIndex = horizontalListLandIndex = 0;
    Invoke("SetVerticalDisable", 5.0f, [this] { SetVerticalDisable(); });
}

void GameManager::VerticalTurnSteps() {
    _cameraTurnRoutine = StartRoutine(cameraController->CheckCameraToPlayer(streetMode));
    playerPointPos.y = FromLast(verticalDiagonalLand, 1)->transform()->position().z;
    playerController->TurnPlayerSpeed(false);
    for (size_t i = 0; i < listLeftWall.size(); ++i) ActiveVerticalObj(static_cast<int>(i));
    for (GameObject* tile : verticalListLand) {
        MoveVerticalLandToNextPosition(tile);
        tile->SetActive(true);
    }
    verticalWallIndex = verticalListLandIndex = horizontalListIndex = horizontalListLandIndex = 0;
    Invoke("SetHorizontalDisable", 5.0f, [this] { SetHorizontalDisable(); });
    ActiveToVehicleZ();
    StartRoutine(CheckAndMoveWall_Z_AndLand_Z());
}

void GameManager::OnGUI() {
    if (_gameState != ::GameState::Playing) return;
    totalScoreTime += engine::Time::deltaTime();
    const int s = static_cast<int>(std::floor(totalScoreTime));
    if (scoreTime < s) {
        // One payment per pass, however many whole seconds went by.
        scoreTime = s;
        const int n = playerController && !playerController->isPlayer ? 2 : 1;
        ScoreManager::Instance()->AddScore(n);
        CoinManager::Instance->AddCoins(n);
    }
}
