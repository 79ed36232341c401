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
    // Seconds played out ahead, the step of the play-out after the first frame, and how often
    // the bot thinks again; between times it steers by the way it chose.
    static constexpr float HORIZON = 2.2f;
    static constexpr float STEP = 1.0f / 15.0f;
    static constexpr float REPLAN = 0.2f;

    explicit BotPlanner(DriftRules rules = {});
    void SetRules(const DriftRules& rules) { _rules = rules; }

    // Whether to tap in the frame about to run, at game time `now`. `fresh` asks for a new plan
    // at once (a new street or form).
    bool TapNow(const StreetView& view, float now, bool fresh = false);
    // Whether TapNow at `now` plans anew, so the view's things must be fresh.
    bool Due(float now, bool fresh) const {
        return fresh || !_haveChoice || now - _chosenAt >= REPLAN - 1e-4f || now < _chosenAt;
    }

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
    Outcome PlayOut(const StreetView& view, const Plan& plan);

  private:
    // Chooses a plan for the view; returns whether it taps in the first frame.
    bool Choose(const StreetView& view);
    // Sorts the view's things for the play-outs, which then read them in place.
    void Prepare(const StreetView& view);
    Outcome PlayOutPrepared(const StreetView& view, const Plan& plan);

    DriftRules _rules;
    Plan _chosen;
    float _chosenAt = 0.0f;
    bool _haveChoice = false;
    float _lastCost = 0.0f;
    bool _lastDoomed = false;
    // Reused between frames: the bot decides every frame and must not allocate while it plays.
    std::vector<Plan> _plans;
    // The things of a play-out by how far along the street they stand, the moving ones apart.
    std::vector<const StreetThing*> _standing;
    std::vector<const StreetThing*> _moving;
    float _maxHalfForward = 0.0f;
    struct Waking {
        float at = -1.0f;
        float vLateral = 0.0f;
        float vForward = 0.0f;
    };
    std::vector<Waking> _waking;
};

}  // namespace app
