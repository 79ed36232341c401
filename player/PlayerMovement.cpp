// PlayerController: the one-button steering, the velocity and yaw of each frame, the screen edges.
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "ui/SoundManager.h"

namespace {

using engine::Vector3;
namespace Vec3 = engine::Vec3;

// Past these viewport x values the player warns of an edge, and past the outer ones it dies.
constexpr float EDGE_RIGHT = 0.95f;
constexpr float EDGE_LEFT = 0.05f;
constexpr float DEATH_RIGHT = 1.15f;
constexpr float DEATH_LEFT = -0.15f;

// A vehicle runs half as fast again as the forward speed, and its diagonals are flatter (k 0.7).
constexpr float VEHICLE_SPEED_SCALE = 1.5f;
constexpr float VEHICLE_DIAGONAL = 0.7f;

// The lateral speed moves towards maxSpeed or towards 0 at `factor` per second. The limit is
// tested before the step, so it may overshoot for one frame; the next frame clamps it.
void ApplyLateralSpeed(float& speed, bool rising, float factor, float dt, float maxSpeed) {
    if (rising) {
        if (speed < maxSpeed) {
            speed += factor * dt;
        } else {
            speed = maxSpeed;
        }
    } else if (speed > 0.0f) {
        speed -= factor * dt;
    } else {
        speed = 0.0f;
    }
}

// The measured angle gives way to fixed ones at the two ends of the swing, where the lateral
// speed sits exactly at its limit.
float SwingAngle(const Vector3& forwardPart, const Vector3& total, float lateral, float maxSpeed,
                 bool onFoot) {
    if (lateral == maxSpeed) return onFoot ? 90.0f : 70.0f;
    if (lateral == 0.0f) return 0.0f;
    return engine::Angle(forwardPart * 1.5f, total);
}

}  // namespace

void PlayerController::Update() {
    // A paused runner neither steers nor watches the screen's edges: Space on the pause card
    // must not swap the diagonal, and a runner paused near an edge must not open a warning.
    const GameState state = CurrentGameState();
    if (state == GameState::GameOver || state == GameState::Paused) return;
    const float dt = engine::Time::deltaTime();
    const float k = isPlayer ? 1.0f : VEHICLE_DIAGONAL;
    if (streetMode == StreetMode::STREET_RIGHT || streetMode == StreetMode::STREET_LEFT) {
        MoveOnHorizontalStreet(dt, k);
    } else if (streetMode == StreetMode::STREET_UP || streetMode == StreetMode::STREET_DOWN) {
        MoveOnVerticalStreet(dt, k);
    }
    // In NONE the camera steers through a corner: a tap in such a frame is not read, so it is lost.
    CheckScreenEdges();
}

void PlayerController::MoveOnHorizontalStreet(float dt, float k) {
    if (engine::Input::GetSteerDown()) isUpSpeed = !isUpSpeed;
    ApplyLateralSpeed(turnUpSpeed, isUpSpeed, currentSpeedFactor, dt, maxSpeed);
    if (stop) return;

    const float D = turnDownSpeed;
    const float U = turnUpSpeed;
    const bool right = streetMode == StreetMode::STREET_RIGHT;
    const Vector3 ahead = right ? Vec3::right : Vec3::left;
    const Vector3 behind = right ? Vec3::left : Vec3::right;
    downVector = (ahead + k * Vec3::back) * D;
    upVector = (ahead + k * Vec3::forward) * U;
    accelerateVector = (behind + k * Vec3::forward) * U;
    totalVector = downVector + upVector + accelerateVector;
    if (!isPlayer) totalVector *= VEHICLE_SPEED_SCALE;
    transform()->SetPosition(transform()->position() + totalVector * dt);

    const float a = SwingAngle(downVector, totalVector, U, maxSpeed, isPlayer);
    rotateAngle = right ? 45.0f - a : a + 135.0f;
    transform()->SetRotation(engine::Euler(0.0f, rotateAngle, 0.0f));
}

void PlayerController::MoveOnVerticalStreet(float dt, float k) {
    if (engine::Input::GetSteerDown()) isLeftSpeed = !isLeftSpeed;
    ApplyLateralSpeed(turnLeftSpeed, isLeftSpeed, currentSpeedFactor, dt, maxSpeed);
    if (stop) return;

    const float R = turnRightSpeed;
    const float L = turnLeftSpeed;
    const bool down = streetMode == StreetMode::STREET_DOWN;
    const Vector3 ahead = down ? Vec3::back : Vec3::forward;
    const Vector3 behind = down ? Vec3::forward : Vec3::back;
    rightvector = (ahead + k * Vec3::right) * R;
    leftVector = (ahead + k * Vec3::left) * L;
    accelerateVector = (behind + k * Vec3::left) * L;
    totalVector = rightvector + leftVector + accelerateVector;
    if (!isPlayer) totalVector *= VEHICLE_SPEED_SCALE;
    transform()->SetPosition(transform()->position() + totalVector * dt);

    const float a = SwingAngle(rightvector, totalVector, L, maxSpeed, isPlayer);
    if (down) {
        rotateAngle = a + (isPlayer ? 45.0f : 60.0f);
    } else {
        rotateAngle = 315.0f - a;
    }
    transform()->SetRotation(engine::Euler(0.0f, rotateAngle, 0.0f));
}

const engine::Camera* PlayerController::ViewCamera() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr && !_warnedNoCamera) {
        _warnedNoCamera = true;
        engine::Debug::LogWarning("PLAYER: no camera tagged MainCamera; the screen edges are off");
    }
    return camera;
}

void PlayerController::CheckScreenEdges() {
    const engine::Camera* camera = ViewCamera();
    if (camera == nullptr) return;
    const float x = camera->WorldToViewportPoint(transform()->position()).x;

    // Both edges are judged by turnLeftSpeed, the vertical street's lateral speed, on every
    // street: on a horizontal street the warning follows whatever that speed was left at.
    if ((x >= EDGE_RIGHT && turnLeftSpeed == 0.0f) || (x <= EDGE_LEFT && turnLeftSpeed > 0.0f)) {
        if (PlayerHeadingAnEdge.HasHandlers()) PlayerHeadingAnEdge.Raise();
    }

    if (stop || CurrentGameState() == GameState::GameOver) return;
    if (x > DEATH_RIGHT || x < DEATH_LEFT) {
        stop = true;
        if (cameraController) cameraController->StartRoutine(cameraController->Shake());
        if (SoundManager* sounds = SoundManager::Instance()) {
            sounds->PlaySound(sounds->crash, true, true, 1.0f);
        }
        Die(DeathCause::EDGE);
    }
}
