// The reach of a boarded vehicle's swing, found by walking the touch points and the angles.
#include "game/BoardingSwing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"

namespace {

// (x, z) turned by `degrees` of yaw: forward (0, 1) goes to (sin, cos).
engine::Vector2 Turned(engine::Vector2 v, float degrees) {
    const float a = glm::radians(degrees);
    return {v.x * std::cos(a) + v.y * std::sin(a), -v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

float BoardingSwing::Reach(const engine::BoxCollider& box, float figureHalf) {
    const float x0 = box.center.x - box.size.x * 0.5f, x1 = box.center.x + box.size.x * 0.5f;
    const float z0 = box.center.z - box.size.z * 0.5f, z1 = box.center.z + box.size.z * 0.5f;
    const std::array<engine::Vector2, 4> corners{{{x0, z0}, {x0, z1}, {x1, z0}, {x1, z1}}};
    // Where the runner's pivot can be when the contact comes: anywhere round the box, one
    // contact box's half width off it.
    constexpr int SIDE_STEPS = 16;
    std::vector<engine::Vector2> touches;
    const float tx0 = x0 - figureHalf, tx1 = x1 + figureHalf;
    const float tz0 = z0 - figureHalf, tz1 = z1 + figureHalf;
    for (int i = 0; i <= SIDE_STEPS; ++i) {
        const float s = static_cast<float>(i) / SIDE_STEPS;
        const float x = tx0 + (tx1 - tx0) * s, z = tz0 + (tz1 - tz0) * s;
        touches.insert(touches.end(), {{x, tz0}, {x, tz1}, {tx0, z}, {tx1, z}});
    }
    constexpr float ANGLE_STEP = 5.0f;
    float reach = 0.0f;
    for (const engine::Vector2& pivot : touches) {
        for (float turn = -TURN; turn <= TURN; turn += ANGLE_STEP) {
            for (float orbit = -ORBIT; orbit <= ORBIT; orbit += ANGLE_STEP) {
                // The vehicle's own pivot goes round the runner's by the whole swing.
                const engine::Vector2 origin = pivot + Turned(-pivot, turn + orbit);
                for (const engine::Vector2& corner : corners) {
                    reach = std::max(reach, std::abs((origin + Turned(corner, turn)).x));
                }
            }
        }
    }
    return reach + DRIFT;
}
