// PlayerController: the speed ramps and the speeds of a new street.
#include <algorithm>

#include "engine/Time.h"
#include "player/PlayerController.h"

namespace {

// Half a second after a corner, a swing still slower than this gets a second ramp.
constexpr float SLOW_SWING_FACTOR = 11.0f;

}  // namespace

float PlayerController::ForwardSpeed() const {
    const bool vertical =
        streetMode == StreetMode::STREET_UP || streetMode == StreetMode::STREET_DOWN;
    return vertical ? turnRightSpeed : turnDownSpeed;
}

float PlayerController::LateralSpeed() const {
    const bool vertical =
        streetMode == StreetMode::STREET_UP || streetMode == StreetMode::STREET_DOWN;
    return vertical ? turnLeftSpeed : turnUpSpeed;
}

float& PlayerController::ForwardSpeedRef() {
    const bool vertical =
        streetMode == StreetMode::STREET_UP || streetMode == StreetMode::STREET_DOWN;
    return vertical ? turnRightSpeed : turnDownSpeed;
}

// Instances never merge: while n run, each frame adds n times the rate. The street is read
// afresh each frame, so a ramp that spans a corner raises the new street's forward speed.
engine::Routine PlayerController::IncreaseSpeed() {
    while (CurrentGameState() != GameState::GameOver) {
        const float dt = engine::Time::deltaTime();
        float& forward = ForwardSpeedRef();
        if (forward < maxSpeed) forward += increaseSpeedFactor * dt;
        if (currentSpeedFactor < maxSpeedFactor) currentSpeedFactor += increaseSpeedFactor * dt;
        forward = std::min(forward, maxSpeed);
        currentSpeedFactor = std::min(currentSpeedFactor, maxSpeedFactor);
        if (forward == maxSpeed && currentSpeedFactor == maxSpeedFactor) co_return;
        co_await engine::NextFrame{};
    }
}

void PlayerController::StartIncreaseSpeed() {
    StartRoutine(IncreaseSpeed());
    Invoke("CheckCurrentSpeed", 0.5f, [this] { CheckCurrentSpeed(); });
}

void PlayerController::CheckCurrentSpeed() {
    if (currentSpeedFactor < SLOW_SWING_FACTOR) StartRoutine(IncreaseSpeed());
}

void PlayerController::TurnPlayerSpeed(bool isVertical) {
    if (isVertical) {
        // Leaving a vertical street: the horizontal street's speeds start at half.
        isUpSpeed = false;
        turnUpSpeed = turnDownSpeed = maxSpeed * 0.5f;
    } else {
        isLeftSpeed = false;
        turnLeftSpeed = turnRightSpeed = maxSpeed * 0.5f;
    }
    currentSpeedFactor = maxSpeedFactor * 0.5f;
}
