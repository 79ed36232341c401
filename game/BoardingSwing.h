// How far across the street a parked vehicle's box can reach once a runner has boarded it.
#pragma once

#include "engine/Math.h"

namespace engine {
class BoxCollider;
}

// Boarding makes the vehicle a child of the runner where it stands and turns the runner to the
// driving yaw, so the vehicle swings round the runner's pivot, not its own; its box comes on
// 0.2 s later wherever the swing has put it.
class BoardingSwing {
  public:
    // The runner's on-foot yaw spans 90 degrees and the driving yaw 70; the box may stand turned
    // by up to this much from its parked yaw, and the runner's pivot by up to this much more.
    static constexpr float TURN = 45.0f;
    static constexpr float ORBIT = 45.0f;
    // At a fifth of its limits, the driver moves this far across at most before heading for the
    // middle.
    static constexpr float DRIFT = 1.0f;

    // The greatest distance across the street, from the parked vehicle's pivot, that `box` (on
    // the vehicle's object) reaches while it swings, boarded by a runner whose contact box is
    // `figureHalf` wide on each side. Across is the vehicle's own x: it parks along the street.
    static float Reach(const engine::BoxCollider& box, float figureHalf);
};
