// The runner's drift: its rules forward in time, and their reading backwards from one frame.
#include "app/DriftPredictor.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// A driven vehicle runs half as fast again, on flatter diagonals.
constexpr float VEHICLE_SCALE = 1.5f;
float Gain(bool driving) {
    return driving ? 2.1f : 2.0f;
}

// Positions far from the origin carry a few thousandths of rounding, so one frame's change of
// the swing reads to about three hundredths: below that it is noise, not a direction.
constexpr float SWING_NOISE = 0.005f;
constexpr float END_NOISE = 0.06f;
constexpr float SWING_READABLE = 0.04f;
// How much of a new reading of the factor goes into the estimate.
constexpr float FACTOR_WEIGHT = 0.35f;

void Ramp(float& value, float limit, float step) {
    if (value < limit) value = std::min(value + step, limit);
}

}  // namespace

float Drift::LateralVelocity() const {
    return RisingPush() * Gain(driving) * (swing - speed * 0.5f);
}

float Drift::ForwardVelocity() const {
    return speed * (driving ? VEHICLE_SCALE : 1.0f);
}

float Drift::LateralAcceleration() const {
    return Gain(driving) * factor;
}

void DriftPredictor::Step(const DriftRules& rules, Drift& d, float dt, bool tap) {
    if (tap) d.rising = !d.rising;
    // The limit is tested before the step, so the swing may pass it for one frame.
    if (d.rising) {
        d.swing = d.swing < rules.maxSpeed ? d.swing + d.factor * dt : rules.maxSpeed;
    } else {
        d.swing = d.swing > 0.0f ? d.swing - d.factor * dt : 0.0f;
    }
    d.lateral += d.LateralVelocity() * dt;
    d.forward += d.ForwardVelocity() * dt;
    Ramp(d.speed, rules.maxSpeed, rules.rampRate * dt);
    Ramp(d.factor, rules.maxFactor, rules.rampRate * dt);
}

bool DriftPredictor::Observe(bool vertical, bool driving, float lateral, float forward,
                             float dLateral, float dForward, float dt) {
    if (dt <= 0.0f) return _known;
    // What a change of form or street does to the swing's pace is known before it shows: a
    // boarded vehicle swings at a fifth of the limit, a runner back on foot from nothing, a new
    // street at half.
    if (driving != _drift.driving) {
        _drift.factor = driving ? _rules.maxFactor * 0.2f : 0.0f;
        _factorReadings = 0;
        _known = false;
    } else if (vertical != _drift.vertical) {
        _drift.factor = _rules.maxFactor * 0.5f;
        _drift.rising = false;
        _factorReadings = 0;
        _known = false;
    }
    const Drift before = _drift;
    const bool continues = _known && before.vertical == vertical && before.driving == driving;
    Drift now = before;
    now.vertical = vertical;
    now.driving = driving;
    now.lateral = lateral;
    now.forward = forward;
    now.speed = dForward / dt / (driving ? VEHICLE_SCALE : 1.0f);
    if (now.speed < 0.5f) {
        // Standing (after leaving a vehicle, or while the camera frames a corner).
        _known = false;
        _drift.vertical = vertical;
        _drift.driving = driving;
        Ramp(_drift.factor, _rules.maxFactor, _rules.rampRate * dt);
        return false;
    }
    now.swing = now.speed * 0.5f + dLateral / dt / (now.RisingPush() * Gain(driving));

    const float max = _rules.maxSpeed;
    // The swing moved at the factor the frame began with; the ramps raise it after the move.
    const float predicted = before.factor;
    float reading = -1.0f;
    if (continues) {
        // A swing slower than the rounding shows nothing: the bot's own taps tell then.
        const float change = now.swing - before.swing;
        const float expected = predicted * dt;
        if (before.swing > max + 1e-3f) {
            now.rising = true;  // the frame that clamped an overshoot
        } else if (before.swing < -1e-3f) {
            now.rising = false;
        } else if (std::fabs(change) > std::max(SWING_NOISE, 0.5f * expected) &&
                   std::fabs(change) > SWING_READABLE) {
            now.rising = change > 0.0f;
            reading = std::fabs(change) / dt;
        } else if ((now.swing < END_NOISE || now.swing > max - END_NOISE) &&
                   expected > 2.0f * END_NOISE) {
            now.rising = now.swing > max * 0.5f;  // resting at an end of the swing
        }
    }
    if (reading >= 0.0f) {
        if (_factorReadings == 0 || std::fabs(reading - predicted) > 0.3f * predicted + 1.0f) {
            now.factor = reading;  // a new street or form: the factor jumped
            _factorReadings = 1;
        } else {
            now.factor = predicted + FACTOR_WEIGHT * (reading - predicted);
            ++_factorReadings;
        }
    } else {
        now.factor = predicted;
    }
    // What the next frame starts from: the ramps have run once more since the move.
    Ramp(now.factor, _rules.maxFactor, _rules.rampRate * dt);
    Ramp(now.speed, _rules.maxSpeed, _rules.rampRate * dt);
    now.factor = std::clamp(now.factor, 0.0f, _rules.maxFactor);
    _drift = now;
    _known = true;
    return true;
}

}  // namespace app
