// Exact overlap tests of placed boxes and spheres, including the edge-to-edge case and scaled
// shapes.
#include <gtest/gtest.h>

#include "engine/physics/WorldShape.h"

using namespace engine;

namespace {

WorldShape Box(const Vector3& at, const Vector3& size, const Vector3& euler = {}) {
    return WorldShape::Box(glm::mat3_cast(Euler(euler)), at, Vector3(0.0f), size);
}
WorldShape Ball(const Vector3& at, float radius) {
    return WorldShape::Sphere(glm::mat3(1.0f), at, Vector3(0.0f), radius);
}

TEST(WorldShapeTest, OverlapIsExactForEveryPairOfKinds) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlaps;
    };
    const Case cases[] = {
        {"spheres touching", Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1), true},
        {"spheres apart", Ball({0, 0, 0}, 1), Ball({2.01f, 0, 0}, 1), false},
        {"sphere in a box's corner reach", Box({0, 0, 0}, {2, 2, 2}), Ball({1.6f, 1.6f, 0}, 1),
         true},
        {"sphere off a box's corner, inside its bounds", Box({0, 0, 0}, {2, 2, 2}),
         Ball({1.8f, 1.8f, 0}, 1), false},
        {"sphere inside a box", Box({0, 0, 0}, {4, 4, 4}), Ball({0.5f, 0, 0}, 0.1f), true},
        {"boxes touching faces", Box({0, 0, 0}, {1, 1, 1}), Box({1, 0, 0}, {1, 1, 1}), true},
        {"box inside a box", Box({0, 0, 0}, {10, 10, 10}, {0, 30, 0}),
         Box({1, 1, 1}, {1, 1, 1}, {10, 0, 70}), true},
        // Ridge over ridge, crossed: only the axis across both edges (y) parts them.
        {"crossed edges apart", Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
         Box({0, 1.45f, 0}, {1, 1, 1}, {45, 0, 0}), false},
        {"crossed edges meeting", Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
         Box({0, 1.38f, 0}, {1, 1, 1}, {45, 0, 0}), true},
        {"yawed wall and a box beside it", Box({0, 0, 0}, {20, 4, 1}, {0, 45, 0}),
         Box({6, 0, 6}, {1, 1, 1}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps);
        if (c.overlaps) {
            EXPECT_TRUE(c.a.bounds().Intersects(c.b.bounds()))
                << "bounds must never miss a contact";
        }
    }
}

TEST(WorldShapeTest, ShapesFollowTheirTransformsScale) {
    // A sphere keeps its roundness: the largest axis of the scale sets its radius.
    const WorldShape ball =
        WorldShape::Sphere(glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 3, 0), glm::vec3(0, 0, 0.5f)),
                           {0, 0, 0}, {0, 1, 0}, 1.0f);
    EXPECT_FLOAT_EQ(ball.radius, 3.0f);
    EXPECT_FLOAT_EQ(ball.center.y, 3.0f) << "the centre is scaled too";

    // A box stretched along its x, then turned 90 degrees: the stretch now lies along z.
    const glm::mat3 stretchedAndTurned =
        glm::mat3_cast(Euler(0, 90, 0)) *
        glm::mat3(glm::vec3(2, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
    const Bounds b = WorldShape::Box(stretchedAndTurned, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}).bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);

    // A box rolled 45 degrees stands on its edge.
    EXPECT_NEAR(Box({0, 5, 0}, {1, 1, 1}, {0, 0, 45}).LowestY(), 5.0f - std::sqrt(0.5f), 1e-5f);
}

}  // namespace
