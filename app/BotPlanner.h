// The bot's choice of when to tap: it plays out a handful of ways to steer over the next two
// seconds against what it sees of the street, and takes the first step of the best.
#pragma once

#include <vector>

#include "app/DriftPredictor.h"

namespace app {

// Something on the street, in the street's frame (see Drift): a box's centre, half sizes and
// velocity.
struct StreetThing {
    enum class Kind {
        HOUSE,    // kills on foot and in a vehicle (houses, kerbs, the corners' blocks)
        WRECK,    // kills on foot; a vehicle smashes it or is lost on it
        ZOMBIE,   // kills on foot; a vehicle rams it
        VEHICLE,  // a parked vehicle: boarded on foot
    };
    Kind kind = Kind::HOUSE;
    float lateral = 0.0f;
    float forward = 0.0f;
    float halfLateral = 0.0f;
    float halfForward = 0.0f;
    float vLateral = 0.0f;
    float vForward = 0.0f;
    // A wreck the vehicle being driven smashes.
    bool smashed = false;
    // A zombie standing still: it runs at the runner once the runner comes within its range.
    bool idle = false;
};

struct StreetView {
    Drift drift;
    // The runner's contact box: its centre's offset from the drift's position, and half sizes.
    float offsetLateral = 0.0f;
    float offsetForward = 0.0f;
    float halfLateral = 0.5f;
    float halfForward = 0.5f;
    // The road across the street, and its centre line.
    float roadLow = -12.0f;
    float roadHigh = 12.0f;
    float centre = 0.0f;
    // The frame about to run, and the time since the last tap.
    float firstDt = 1.0f / 60.0f;
    float sinceTap = 1.0f;
    // How close a runner wakes a zombie, and how fast zombies run.
    float wakeRange = 15.0f;
    float zombieSpeed = 8.0f;
    std::vector<StreetThing> things;
};

class BotPlanner {
  public:
    // Seconds played out ahead, and the step of the play-out after the first frame.
    static constexpr float HORIZON = 2.2f;
    static constexpr float STEP = 1.0f / 30.0f;

    explicit BotPlanner(DriftRules rules = {}) : _rules(rules) {}
    void SetRules(const DriftRules& rules) { _rules = rules; }

    // Whether to tap in the frame about to run.
    bool TapNow(const StreetView& view);

    // What the last choice expects: its cost, and whether it saw no way to live.
    float lastCost() const { return _lastCost; }
    bool lastDoomed() const { return _lastDoomed; }

    // One way to steer: towards `target` across the street until `release` seconds, then back
    // to the road's centre.
    struct Plan {
        float target = 0.0f;
        float release = 0.0f;
    };
    struct Outcome {
        float cost = 0.0f;
        bool tapsFirst = false;
        bool dies = false;
        bool boards = false;
    };
    Outcome PlayOut(const StreetView& view, const Plan& plan) const;

  private:
    DriftRules _rules;
    float _lastTarget = 0.0f;
    bool _haveLast = false;
    float _lastCost = 0.0f;
    bool _lastDoomed = false;
    // Reused between frames: the bot decides every frame and must not allocate while it plays.
    std::vector<Plan> _plans;
};

}  // namespace app
