// Oriented boxes and spheres in the world: placement, bounds and exact overlap tests (separating
// axes).
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Edge pairs that are almost parallel give a near-zero cross axis; the slack keeps the
// separating-axis test from reporting a gap that rounding made up.
constexpr float PARALLEL_SLACK = 1e-5f;

// Looks for an axis on which the projections of the two boxes leave a gap: three face axes of each
// box, then nine edge pairs. The first gap settles it. The comparisons are strict, so boxes that
// just touch count as overlapping.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The cosine between two box axes, which expresses b in a's frame. It is computed once
            // because all fifteen tests use it.
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::fabs(r[i][j]) + PARALLEL_SLACK;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    const float ea[3] = {a.half.x, a.half.y, a.half.z};
    const float eb[3] = {b.half.x, b.half.y, b.half.z};

    for (int i = 0; i < 3; ++i) {
        // Half the length of b's shadow on this axis of a. For half sizes of 1 and a 45 degree
        // turn about a shared axis, the other two axes get about 1.41, so the centers may be up to
        // 2.41 apart there.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(dist) > ra + eb[j]) return false;
    }
    // The nine axes a_i x b_j.
    for (int i = 0; i < 3; ++i) {
        // A box's own axis i is perpendicular to the cross product and adds nothing, so just the
        // other two axes count. The cross axis is not normalized: distance and radii shrink by the
        // same factor, which leaves the comparison valid.
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

Vector3 UnitOr(const Vector3& v, const Vector3& fallback) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : fallback;
}

Vector3 AnyPerpendicular(const Vector3& a) {
    // The cross product with up shrinks to nothing as a nears the vertical, so steep axes use
    // right instead. Expects a unit vector.
    const Vector3 c = std::fabs(a.y) < 0.9f ? glm::cross(a, Vec3::up) : glm::cross(a, Vec3::right);
    return glm::normalize(c);
}

}  // namespace

WorldShape WorldShape::Box(const glm::mat3& linear, const Vector3& origin,
                           const Vector3& localCenter, const Vector3& size) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = origin + linear * localCenter;
    // A turned child of an unevenly scaled parent is sheared; the box keeps the scaled lengths
    // but squares its axes, so that it stays a box and every test between two shapes is symmetric.
    const Vector3 halfSize = glm::abs(size) * 0.5f;
    s.axis[0] = UnitOr(linear[0], Vec3::right);
    // Removes the part of the second column that lies along the first axis. If nothing is left,
    // from a zero scale or parallel columns, any perpendicular will do.
    const Vector3 second = linear[1] - glm::dot(linear[1], s.axis[0]) * s.axis[0];
    s.axis[1] = UnitOr(second, AnyPerpendicular(s.axis[0]));
    s.axis[2] = glm::cross(s.axis[0], s.axis[1]);
    // Lengths come from the original columns, not the squared-up axes: size 2 on a column of
    // length 3 gives a half size of 3. A zero column gives a flat box that still has unit axes.
    for (int i = 0; i < 3; ++i) s.half[i] = halfSize[i] * glm::length(linear[i]);
    return s;
}

WorldShape WorldShape::Sphere(const glm::mat3& linear, const Vector3& origin,
                              const Vector3& localCenter, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = origin + linear * localCenter;
    const float scale =
        std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    // A sphere stays a sphere under uneven scale: radius 0.5 with scales 1, 2 and 3 becomes 1.5.
    s.radius = std::fabs(radius) * scale;
    return s;
}

Bounds WorldShape::bounds() const {
    if (kind == ShapeKind::Sphere) return Bounds{center, Vector3(radius)};
    // Each world axis sums what the three box axes reach along it, which gives the tightest
    // upright box around a turned one.
    const Vector3 e =
        glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
    return Bounds{center, e};
}

Vector3 WorldShape::ClosestPoint(const Vector3& p) const {
    if (kind == ShapeKind::Sphere) {
        const Vector3 d = p - center;
        const float len = glm::length(d);
        // Points inside come back unchanged, which also keeps a zero length out of the division.
        return len <= radius ? p : center + d * (radius / len);
    }
    // Written out per axis: this runs for every sphere-box candidate.
    const Vector3 d = p - center;
    // Clamping each offset separately is right only because the axes are unit length and
    // perpendicular, as Box() builds them.
    return center + axis[0] * std::clamp(glm::dot(d, axis[0]), -half.x, half.x) +
           axis[1] * std::clamp(glm::dot(d, axis[1]), -half.y, half.y) +
           axis[2] * std::clamp(glm::dot(d, axis[2]), -half.z, half.z);
}

bool WorldShape::OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const {
    if (kind == ShapeKind::Sphere) {
        const float reach = radius + sphereRadius;
        const Vector3 d = sphereCenter - center;
        return glm::dot(d, d) <= reach * reach;
    }
    // A center inside the box is its own closest point, so the distance is zero and it overlaps.
    const Vector3 d = sphereCenter - ClosestPoint(sphereCenter);
    return glm::dot(d, d) <= sphereRadius * sphereRadius;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (kind == ShapeKind::Box && other.kind == ShapeKind::Box) return BoxesOverlap(*this, other);
    if (other.kind == ShapeKind::Sphere) return OverlapsSphere(other.center, other.radius);
    // Here this shape is the sphere and the other the box, so the roles are swapped.
    return other.OverlapsSphere(center, radius);
}

float WorldShape::LowestY() const {
    if (kind == ShapeKind::Sphere) return center.y - radius;
    // The same projection as in bounds(), for the vertical axis alone.
    return center.y - (std::fabs(axis[0].y) * half.x + std::fabs(axis[1].y) * half.y +
                       std::fabs(axis[2].y) * half.z);
}

}  // namespace engine
