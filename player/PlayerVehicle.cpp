// PlayerController: boarding a parked vehicle, getting out at a good place, and the steps back to
// running on foot.
#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameManager.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"

namespace {

CameraController* ManagerCamera(CameraController* own) {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->cameraController) return manager->cameraController;
    return own;
}

}  // namespace

float PlayerController::TimeLimit(std::string_view kind) {
    if (kind == "SmallCar") return 7.0f;
    if (kind == "Truck") return 9.0f;
    if (kind == "DefenceCar") return 11.0f;
    if (kind == "DefenceTruck") return 13.0f;
    if (kind == "ArmoredCar") return 15.0f;
    return 0.0f;
}

int PlayerController::ReturnGroup(std::string_view kind) {
    if (kind == "Truck") return 1;
    if (kind == "DefenceCar") return 2;
    if (kind == "DefenceTruck") return 3;
    if (kind == "ArmoredCar") return 4;
    return 0;
}

void PlayerController::BoardVehicle(engine::GameObject* touched) {
    if (CurrentGameState() == GameState::GameOver || touched == nullptr) return;
    isPlayer = false;
    if (main) main->SetActive(false);
    if (mainCollider) {
        mainCollider->SetEnabled(false);
        mainCollider->isTrigger = false;
    }

    // The vehicle stays where it was parked; from 0.2 s on its box is the player's contact box,
    // and until then the boarding contact cannot repeat.
    vehicle = touched;
    vehicle->transform()->SetParent(transform(), true);
    vehicle->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    if (auto* box = vehicle->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    Invoke("SetColliderOnToVehicle", 0.2f, [this] { SetColliderOnToVehicle(); });

    // The first lateral swing heads towards the middle of the screen.
    const engine::Camera* camera = ViewCamera();
    const engine::Vector3 p = camera ? camera->WorldToViewportPoint(transform()->position())
                                     : engine::Vector3{0.5f, 0.5f, 0.0f};
    if (streetMode == StreetMode::STREET_UP || streetMode == StreetMode::STREET_DOWN) {
        isLeftSpeed = p.x > 0.5f;
        turnLeftSpeed = turnRightSpeed = maxSpeed * 0.2f;
        currentSpeedFactor = maxSpeedFactor * 0.2f;
        rotateAngle = streetMode == StreetMode::STREET_UP ? -90.0f : 90.0f;
    } else {
        isUpSpeed = p.y <= 0.5f;
        turnUpSpeed = turnDownSpeed = maxSpeed * 0.2f;
        currentSpeedFactor = maxSpeedFactor * 0.2f;
        if (streetMode == StreetMode::STREET_RIGHT) rotateAngle = 0.0f;
        if (streetMode == StreetMode::STREET_LEFT) rotateAngle = 180.0f;
    }
    transform()->SetRotation(engine::Euler(0.0f, rotateAngle, 0.0f));

    if (CameraController* camera3d = ManagerCamera(cameraController)) camera3d->cameraSpeed = 1.5f;
    StartRoutine(IncreaseSpeed());

    const std::string_view kind = VehicleKind(vehicle->name);
    const float limit = TimeLimit(kind);
    GameManager* manager = GameManager::Instance();
    if (!kind.empty() && manager && manager->uiManager) manager->uiManager->ActiveLimitTime(limit);
    if (manager) manager->SetVehicleMark(false);
    if (Boarded.HasHandlers()) Boarded.Raise(kind, limit);
}

void PlayerController::CheckVehiclePos() {
    StartRoutine(SetChangeVehicleToMan());
}

bool PlayerController::IsGoodPlaceToGetOut(StreetMode mode) {
    const engine::Camera* camera = ViewCamera();
    if (camera == nullptr) return true;
    const engine::Vector3 p = camera->WorldToViewportPoint(transform()->position());
    if (mode == StreetMode::STREET_RIGHT || mode == StreetMode::STREET_LEFT)
        return p.y > 0.3f && p.y < 0.7f;
    return p.x > 0.4f && p.x < 0.6f;
}

// Waits at most 2 s for the player to come near the middle of the screen across the street.
engine::Routine PlayerController::SetChangeVehicleToMan() {
    float time = 2.0f;
    const StreetMode mode = streetMode;
    // While the camera frames a corner there is no street to get out on: the loss is dropped.
    if (mode == StreetMode::NONE) co_return;
    while (true) {
        if (IsGoodPlaceToGetOut(mode)) {
            ChangeVehicleToMan();
            co_return;
        }
        time -= engine::Time::deltaTime();
        if (time < 0.0f) {
            ChangeVehicleToMan();
            co_return;
        }
        co_await engine::EndOfFrame{};
    }
}

void PlayerController::ChangeVehicleToMan() {
    GameManager* manager = GameManager::Instance();
    stop = true;
    isPlayer = true;
    if (cameraController) cameraController->cameraMode = CAMERA_MODE::NONE;

    // The vehicle stays in the street, active and with its box on, until VehicleObjOff.
    if (vehicle) {
        const int group = ReturnGroup(VehicleKind(vehicle->name));
        engine::GameObject* groups = manager ? manager->vehicleManager : nullptr;
        if (groups && group < groups->transform()->childCount()) {
            vehicle->transform()->SetParent(groups->transform()->GetChild(group), true);
        } else {
            engine::Debug::LogWarning(
                fmt::format("PLAYER: no vehicle group {} to return '{}' to; it stays in the world",
                            group, vehicle->name));
            vehicle->transform()->SetParent(nullptr, true);
        }
    }
    if (main) main->SetActive(true);
    Invoke("CheckManiAndVehicle", 0.1f, [this] { CheckManiAndVehicle(); });
    if (animator) animator->SetFloat("Speed_f", 0.5f);
    Invoke("SetRunSpeed", 1.0f, [this] { SetRunSpeed(); });
    Invoke("SetToCameraSpeed", 0.1f, [this] { SetToCameraSpeed(); });
    Invoke("SetStartToPlayer", 1.0f, [this] { SetStartToPlayer(); });
    Invoke("VehicleObjOff", 10.0f, [this] { VehicleObjOff(); });
    // Ends the speed ramps, the throws and any other wait to get out, so the change is made once.
    StopAllRoutines();
    currentSpeedFactor = 0.0f;
    turnRightSpeed = turnDownSpeed = turnLeftSpeed = turnUpSpeed = 0.0f;
    StartRoutine(IncreaseSpeed());
    // The street's distance is measured anew from here.
    if (manager) manager->playerPointPos = {transform()->position().x, transform()->position().z};
    Invoke("ActiveBoxCollider", 5.0f, [this] { ActiveBoxCollider(); });
    Invoke("ActiveZombieOff", 1.0f, [this] { ActiveZombieOff(); });
    if (Unboarded.HasHandlers()) Unboarded.Raise();
}

void PlayerController::CheckManiAndVehicle() {
    if (main == nullptr) return;
    main->SetActive(true);
    if (!main->activeSelf()) Invoke("CheckManiAndVehicle", 0.1f, [this] { CheckManiAndVehicle(); });
}

void PlayerController::SetToCameraSpeed() {
    if (CameraController* camera = ManagerCamera(cameraController)) camera->cameraSpeed = 1.0f;
}

void PlayerController::SetStartToPlayer() {
    stop = false;
    if (cameraController == nullptr) return;
    switch (streetMode) {
        case StreetMode::STREET_UP:
            cameraController->cameraMode = CAMERA_MODE::UP_MODE;
            break;
        case StreetMode::STREET_DOWN:
            cameraController->cameraMode = CAMERA_MODE::DOWN_MODE;
            break;
        case StreetMode::STREET_RIGHT:
            cameraController->cameraMode = CAMERA_MODE::RIGHT_MODE;
            break;
        case StreetMode::STREET_LEFT:
            cameraController->cameraMode = CAMERA_MODE::LEFT_MODE;
            break;
        case StreetMode::NONE:
            break;
    }
    cameraController->CheckCameraPlayer();
}

void PlayerController::VehicleObjOff() {
    if (vehicle) vehicle->SetActive(false);
}

void PlayerController::ActiveBoxCollider() {
    if (mainCollider == nullptr) return;
    mainCollider->SetEnabled(true);
    mainCollider->isTrigger = true;
}

// Only the zombies dropped around the vehicle are held under zombieManager; those of the walls
// ride on their walls and stay.
void PlayerController::ActiveZombieOff() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->zombieManager == nullptr) return;
    engine::Transform* zombies = manager->zombieManager->transform();
    for (int i = 0; i < zombies->childCount(); ++i) {
        engine::GameObject* zombie = zombies->GetChild(i)->gameObject();
        if (zombie->activeSelf()) zombie->SetActive(false);
    }
}

void PlayerController::SetColliderOnToVehicle() {
    if (vehicle == nullptr) return;
    if (auto* box = vehicle->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
}
