// A collider's shape placed in the world (oriented box or sphere) and the exact overlap tests
// between shapes.
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind : uint8_t { Box, Sphere };

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0.0f};
    // Box only: unit axes of the box and the half size along each.
    Vector3 axis[3] = {Vec3::right, Vec3::up, Vec3::forward};
    Vector3 half{0.0f};
    // Sphere only.
    float radius = 0.0f;

    // `linear` and `origin` are the object's local-to-world transform; the box's size and the
    // sphere's radius are scaled by it (the sphere by its largest axis, so it stays a sphere).
    static WorldShape Box(const glm::mat3& linear, const Vector3& origin,
                          const Vector3& localCenter, const Vector3& size);
    static WorldShape Sphere(const glm::mat3& linear, const Vector3& origin,
                             const Vector3& localCenter, float radius);

    Bounds bounds() const;
    // Touching counts as overlapping.
    bool Overlaps(const WorldShape& other) const;
    bool OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const;
    // Height of the shape's lowest point.
    float LowestY() const;
    Vector3 ClosestPoint(const Vector3& p) const;
};

}  // namespace engine
