// Vector, quaternion and angle helpers.
#include "engine/Math.h"

namespace engine {

// Converts between degree-based angles and glm quaternions, and measures, blends and steps
// rotations and vectors. Euler fixes the y * x * z order that EulerAngles takes apart again, so
// the two must change together. Functions keep no state; degrees become radians only at the glm
// and trigonometry calls.
Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -0.00001 plus 360 rounds to exactly 360 in float, which would break
    // the half-open range; values this close to a full turn become 0.
    if (r >= 359.9995f) r = 0.0f;
    return r;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]; the rotation is Ry * Rx * Rz.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Rounding can push the sine just past 1, where asin gives NaN, hence the clamp. Asin yields
    // -90 to 90, so a pitch of -30 leaves as 330.
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near x = 90 or -90 both atan2 calls would get arguments close to zero. Euler(90, 50, 20)
    // comes back as about (90, 30, 0), the same rotation.
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined, so put it all into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    // A forward without length has no direction to normalise, so the result is the identity (w
    // comes first).
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 z = forward / len;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any right vector perpendicular to it will do.
        x = glm::cross(std::fabs(z.y) < 0.9f ? Vec3::up : Vec3::forward, z);
    }
    x = glm::normalize(x);
    // Recomputed from z and x, so the basis is orthonormal even when up is not perpendicular to
    // forward.
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const Vector3& a, const Vector3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot is dropped. It is the cosine of half
    // the angle: 0.7071 gives 45, doubled to 90. Differences under about 0.16 degrees count as 0.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const float k = Mathf::Clamp01(t);
    // Flipping b when the dot is negative blends along the shorter arc.
    const Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quaternion(a.w + (bb.w - a.w) * k, a.x + (bb.x - a.x) * k,
                                     a.y + (bb.y - a.y) * k, a.z + (bb.z - a.z) * k));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // Returning target itself avoids overshoot and rounding drift. The second test prevents a
    // division by zero when maxDistance is negative.
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

}  // namespace engine
