// The runner's drift under the one-button steering: how it unfolds from a known state, and what
// one frame's movement, as seen on the screen, tells of the state behind it.
#pragma once

namespace app {

// The speed limits and the ramps' rate: the same numbers the runner moves by.
struct DriftRules {
    float maxSpeed = 20.0f;
    float maxFactor = 20.0f;
    float rampRate = 4.0f;
};

// The drift in the street's own frame: `lateral` across the street (world x on an up or down
// street, world z on a right or left one), `forward` along it, growing in the direction of travel.
struct Drift {
    bool vertical = true;
    bool driving = false;
    float lateral = 0.0f;
    float forward = 0.0f;
    // The swing's speed (0 to maxSpeed), the forward speed, and how fast the swing changes.
    float swing = 0.0f;
    float speed = 0.0f;
    float factor = 0.0f;
    // Whether the swing's speed rises (a tap flips it).
    bool rising = false;

    // Units a second across the street and along it.
    float LateralVelocity() const;
    float ForwardVelocity() const;
    // The sign in which a rising swing pushes the lateral velocity.
    float RisingPush() const { return vertical ? -1.0f : 1.0f; }
    // How fast the lateral velocity changes while the swing moves.
    float LateralAcceleration() const;
};

class DriftPredictor {
  public:
    explicit DriftPredictor(DriftRules rules = {}) : _rules(rules) {}

    // One frame of `dt`: the tap (if any) flips the swing, the swing moves, the runner moves by
    // the frame's velocity, then the ramps raise the forward speed and the factor.
    static void Step(const DriftRules& rules, Drift& drift, float dt, bool tap);

    // What a frame of `dt` that carried the runner by (dLateral, dForward) tells: the forward
    // speed and the swing directly; the swing's direction and the factor from the change since
    // the frame before. False (and nothing learnt) when the runner did not move itself.
    bool Observe(bool vertical, bool driving, float lateral, float forward, float dLateral,
                 float dForward, float dt);
    // The bot's own tap, made in the frame that is about to run.
    void Tapped() { _drift.rising = !_drift.rising; }
    // The runner stood, turned a corner, or the run began anew: the next frame starts afresh.
    void Forget() { _known = false; }

    bool known() const { return _known; }
    const Drift& drift() const { return _drift; }
    const DriftRules& rules() const { return _rules; }
    void SetRules(const DriftRules& rules) { _rules = rules; }

  private:
    DriftRules _rules;
    Drift _drift;
    bool _known = false;
    // Frames in a row with a factor read from the swing's change, for the running mean.
    int _factorReadings = 0;
};

}  // namespace app
