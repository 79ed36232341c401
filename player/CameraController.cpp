// CameraController: the travel along the street, the shake, the two speed corrections, the blur.
#include "player/CameraController.h"

#include "engine/BlurEffect.h"
#include "engine/Camera.h"
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "player/PlayerController.h"

namespace {

// How much faster or slower than the player the camera goes while a correction runs.
constexpr float CATCH_UP_SPEED = 3.0f;
constexpr float VEHICLE_SLOW_SPEED = 1.0f;
constexpr float FOOT_SLOW_SPEED = 0.8f;
// The steady speed once a correction has settled.
constexpr float VEHICLE_SPEED = 1.5f;
constexpr float FOOT_SPEED = 1.0f;

// Where a correction wants the player: the measured viewport coordinate, the speed when it is
// below `low`, the speed when it is above `high`; settled in between, both ends included.
struct Band {
    int axis;  // 0 x, 1 y
    float low;
    float high;
    float belowSpeed;
    float aboveSpeed;
};

// The speeds follow from the direction of travel: on a downward street a player low on the
// screen is behind the camera's pace, so the camera hurries; on the other streets the player
// has fallen back once it is too far ahead in the direction of travel.
Band VehicleBand(CAMERA_MODE mode) {
    switch (mode) {
        case CAMERA_MODE::DOWN_MODE:
            return {1, 0.65f, 0.67f, CATCH_UP_SPEED, VEHICLE_SLOW_SPEED};
        case CAMERA_MODE::UP_MODE:
            return {1, 0.24f, 0.25f, VEHICLE_SLOW_SPEED, CATCH_UP_SPEED};
        case CAMERA_MODE::RIGHT_MODE:
            return {0, 0.29f, 0.32f, VEHICLE_SLOW_SPEED, CATCH_UP_SPEED};
        case CAMERA_MODE::LEFT_MODE:
            return {0, 0.70f, 0.72f, CATCH_UP_SPEED, VEHICLE_SLOW_SPEED};
        case CAMERA_MODE::NONE:
            break;
    }
    return {};
}

Band FootBand(CAMERA_MODE mode, float startPlayerPosY) {
    switch (mode) {
        case CAMERA_MODE::DOWN_MODE:
            return {1, startPlayerPosY, startPlayerPosY + 0.01f, CATCH_UP_SPEED, FOOT_SLOW_SPEED};
        case CAMERA_MODE::UP_MODE:
            return {1, 0.29f, 0.30f, FOOT_SLOW_SPEED, CATCH_UP_SPEED};
        case CAMERA_MODE::RIGHT_MODE:
            return {0, 0.33f, 0.34f, FOOT_SLOW_SPEED, CATCH_UP_SPEED};
        case CAMERA_MODE::LEFT_MODE:
            return {0, 0.70f, 0.71f, CATCH_UP_SPEED, FOOT_SLOW_SPEED};
        case CAMERA_MODE::NONE:
            break;
    }
    return {};
}

}  // namespace

void CameraController::OnEnable() {
    _gameState.Watch();
}

void CameraController::OnDisable() {
    _gameState.Stop();
}

void CameraController::Start() {
    blurComp = GetComponent<engine::BlurEffect>();
    if (blurComp) blurComp->SetEnabled(false);
    checkCamera = true;
    if (playerController) startPlayerPosY = PlayerViewport().y;
}

const engine::Camera* CameraController::ViewCamera() const {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) camera = engine::Camera::main();
    UA_CHECK(camera,
             "put a camera on the CameraController's object or tag one MainCamera in the scene");
    return camera;
}

engine::Vector3 CameraController::Viewport(const engine::Vector3& world) const {
    return ViewCamera()->WorldToViewportPoint(world);
}

engine::Vector3 CameraController::PlayerViewport() const {
    UA_CHECK(playerController, "set the CameraController's playerController in the scene");
    return Viewport(playerController->transform()->position());
}

void CameraController::LateUpdate() {
    const GameState state = _gameState.Current();
    // A paused camera keeps a corner's pending aim for the first step after the pause.
    if (state == GameState::Paused) return;
    if (state == GameState::GameOver || state == GameState::Prepare) {
        _aim.armed = false;
        return;
    }
    if (playerController == nullptr) return;
    engine::Vector3 direction{0.0f};
    float speed = 0.0f;
    switch (cameraMode) {
        case CAMERA_MODE::UP_MODE:
            direction = engine::Vec3::forward;
            speed = playerController->turnRightSpeed;
            break;
        case CAMERA_MODE::DOWN_MODE:
            direction = engine::Vec3::back;
            speed = playerController->turnRightSpeed;
            break;
        case CAMERA_MODE::RIGHT_MODE:
            direction = engine::Vec3::right;
            speed = playerController->turnDownSpeed;
            break;
        case CAMERA_MODE::LEFT_MODE:
            direction = engine::Vec3::left;
            speed = playerController->turnDownSpeed;
            break;
        case CAMERA_MODE::NONE:
            break;
    }
    engine::Vector3 step = direction * speed * cameraSpeed * engine::Time::deltaTime();
    if (_aim.armed) {
        step = BoundFramingStep(step);
        _aim.armed = false;
    }
    transform()->SetPosition(transform()->position() + step);
}

void CameraController::EnableBlur() {
    if (blurComp) blurComp->SetEnabled(true);
}

void CameraController::DisableBlur() {
    if (blurComp) blurComp->SetEnabled(false);
}

void CameraController::ShakeCamera() {
    StartRoutine(Shake());
}

void CameraController::CheckCameraPlayer() {
    // A shake stopped here leaves the camera where its last frame put it.
    StopAllRoutines();
    StartRoutine(CheckCameraToPlayer());
}

// Every shaken frame re-places the camera around the centre, so the camera does not travel
// while it shakes and ends where it began; the player, still running, is then off its place,
// which the vehicle correction repairs. A shake that starts inside another keeps its own centre,
// the other's shaken position, while both share the one timer.
engine::Routine CameraController::Shake() {
    const engine::Vector3 centre = transform()->position();
    originalPos = centre;
    currentShakeDuration = shakeDuration;
    float radius = 0.0f;
    if (cameraMode == CAMERA_MODE::RIGHT_MODE || cameraMode == CAMERA_MODE::LEFT_MODE) {
        radius = shakeAmount * 0.5f;
    } else if (cameraMode == CAMERA_MODE::UP_MODE || cameraMode == CAMERA_MODE::DOWN_MODE) {
        radius = shakeAmount * 0.7f;
    }
    while (currentShakeDuration > 0.0f) {
        transform()->SetPosition(centre + engine::Random::InsideUnitSphere() * radius);
        currentShakeDuration -= engine::Time::deltaTime() * decreaseFactor;
        co_await engine::NextFrame{};
    }
    transform()->SetPosition(centre);
    if (playerController && !playerController->isPlayer && checkCamera) {
        StartRoutine(CheckCameraToVehicle());
    }
}

engine::Routine CameraController::CheckCameraToVehicle() {
    checkCamera = false;
    while (cameraMode != CAMERA_MODE::NONE) {
        const Band band = VehicleBand(cameraMode);
        const float v = PlayerViewport()[band.axis];
        if (v >= band.low && v <= band.high) {
            cameraSpeed = VEHICLE_SPEED;
            break;
        }
        cameraSpeed = v < band.low ? band.belowSpeed : band.aboveSpeed;
        // Back on foot already: the change to foot takes over the camera's speed.
        if (playerController->isPlayer) break;
        co_await engine::EndOfFrame{};
    }
    checkCamera = true;
}

engine::Routine CameraController::CheckCameraToPlayer() {
    checkCamera = false;
    while (cameraMode != CAMERA_MODE::NONE) {
        const Band band = FootBand(cameraMode, startPlayerPosY);
        const float v = PlayerViewport()[band.axis];
        if (v >= band.low && v <= band.high) {
            cameraSpeed = FOOT_SPEED;
            break;
        }
        cameraSpeed = v < band.low ? band.belowSpeed : band.aboveSpeed;
        co_await engine::NextFixedStep{};
    }
    checkCamera = true;
}
