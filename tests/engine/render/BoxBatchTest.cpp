// Flattening instances into boxes: shared material tints, layers, culling, poses and shadows.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/BoxBatch.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Frustum.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"

namespace {

using namespace engine;

// A unit cube standing on the pivot, and a leg hanging from a hip at height 1.
class BoxBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Model cube;
        cube.name = "cube";
        cube.parts.push_back(
            {"body",
             {0, 0, 0},
             {{{0, 0.5f, 0}, {1, 1, 1}, {1.0f, 0.5f, 0.5f, 1.0f}, "paint", NO_MATERIAL}}});
        cubeId = library.Add(cube);
        Model leg;
        leg.name = "leg";
        leg.parts.push_back(
            {"leg_l", {0, 1, 0}, {{{0, 0.5f, 0}, {0.2f, 1, 0.2f}, {1, 1, 1, 1}, "", NO_MATERIAL}}});
        legId = library.Add(leg);
        Model road;
        road.name = "road";
        road.parts.push_back(
            {"g",
             {0, 0, 0},
             {{{0, -0.1f, 0}, {20, 0.2f, 20}, {0.3f, 0.3f, 0.3f, 1}, "", NO_MATERIAL}}});
        roadId = library.Add(road);
        paint = materials.Find("paint");
        frame.models = &library;
        frame.materials = &materials;
    }
    MeshInstance At(ModelId model, glm::vec3 p) {
        MeshInstance inst;
        inst.model = model;
        inst.world = glm::translate(glm::mat4(1.0f), p);
        return inst;
    }
    static glm::vec3 Center(const BoxInstance& b) { return {b.row0.w, b.row1.w, b.row2.w}; }

    MaterialTable materials;
    ModelLibrary library{&materials};
    RenderFrame frame;
    ModelId cubeId = NO_MODEL, legId = NO_MODEL, roadId = NO_MODEL;
    MaterialId paint = NO_MATERIAL;
    BoxBatch batch;
};

TEST_F(BoxBatchTest, ChangingASharedMaterialRecoloursEveryInstanceThatUsesIt) {
    const MaterialId lock = materials.Add("lock");
    for (float x : {0.0f, 5.0f}) {
        MeshInstance inst = At(cubeId, {x, 0, 0});
        inst.material = lock;
        frame.instances.push_back(inst);
    }
    frame.instances[1].tint = {1.0f, 1.0f, 0.5f, 1.0f};
    materials.SetColor(paint, MaterialTable::COLOR, {1.0f, 1.0f, 0.5f, 1.0f});
    materials.SetColor(lock, MaterialTable::COLOR, {0.5f, 1.0f, 1.0f, 1.0f});
    batch.Build(frame, ~0u, nullptr);
    ASSERT_EQ(batch.Boxes().size(), 2u);
    // box (1, .5, .5) x box material (1, 1, .5) x instance material (.5, 1, 1) x tint.
    EXPECT_EQ(batch.Boxes()[0].color, glm::u8vec4(128, 128, 64, 255));
    EXPECT_EQ(batch.Boxes()[1].color, glm::u8vec4(128, 128, 32, 255));

    materials.SetColor(lock, MaterialTable::COLOR, {1.0f, 1.0f, 1.0f, 1.0f});
    batch.Build(frame, ~0u, nullptr);
    EXPECT_EQ(batch.Boxes()[0].color, glm::u8vec4(255, 128, 64, 255));
    EXPECT_EQ(batch.Boxes()[1].color, glm::u8vec4(255, 128, 32, 255));
}

TEST_F(BoxBatchTest, AnInstanceDrawnWithItsModelsOwnMaterialIsTintedOnce) {
    // The carousel tints a runner through the material its model's boxes already use.
    MeshInstance inst = At(cubeId, {0, 0, 0});
    inst.material = paint;
    frame.instances.push_back(inst);
    materials.SetColor(paint, MaterialTable::COLOR, {0.5f, 0.5f, 0.5f, 1.0f});
    batch.Build(frame, ~0u, nullptr);
    ASSERT_EQ(batch.Boxes().size(), 1u);
    EXPECT_EQ(batch.Boxes()[0].color, glm::u8vec4(128, 64, 64, 255));
}

TEST_F(BoxBatchTest, OnlyLayersInTheCullingMaskAreGathered) {
    frame.instances.push_back(At(cubeId, {0, 0, 0}));
    MeshInstance carousel = At(cubeId, {3, 0, 0});
    carousel.layer = 8;
    frame.instances.push_back(carousel);
    batch.Build(frame, 1u << 8, nullptr);
    ASSERT_EQ(batch.Boxes().size(), 1u);
    EXPECT_FLOAT_EQ(Center(batch.Boxes()[0]).x, 3.0f);
    batch.Build(frame, ~(1u << 8), nullptr);
    ASSERT_EQ(batch.Boxes().size(), 1u);
    EXPECT_FLOAT_EQ(Center(batch.Boxes()[0]).x, 0.0f);
}

TEST_F(BoxBatchTest, ObjectsOutsideTheViewAreCulledAndOnesAtTheEdgeAreKept) {
    CameraView camera;  // at the origin looking along +z
    camera.fieldOfView = 60.0f;
    const Frustum frustum(CameraProjection::ViewProjection(camera, 1.0f));
    frame.instances.push_back(At(cubeId, {0, 0, 10}));   // ahead
    frame.instances.push_back(At(cubeId, {0, 0, -10}));  // behind
    frame.instances.push_back(At(cubeId, {40, 0, 10}));  // far to the right
    frame.instances.push_back(
        At(cubeId, {6.2f, 0, 10}));  // centre just past the edge at tan(30)*10 = 5.77
    batch.Build(frame, ~0u, &frustum);
    EXPECT_EQ(batch.InstancesDrawn(), 2);
    EXPECT_EQ(batch.InstancesCulled(), 2);
}

TEST_F(BoxBatchTest, APoseTurnsAPartAboutItsPivot) {
    MeshInstance inst = At(legId, {10, 0, 0});
    // The leg swings forward by 90 degrees: the foot, 1 below the hip, ends 1 in front of it.
    inst.SetPose(0, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    frame.instances.push_back(inst);
    batch.Build(frame, ~0u, nullptr);
    ASSERT_EQ(batch.Boxes().size(), 1u);
    const glm::vec3 c = Center(batch.Boxes()[0]);
    EXPECT_NEAR(c.x, 10.0f, 1e-5f);
    EXPECT_NEAR(c.y, 1.0f, 1e-5f);
    EXPECT_NEAR(c.z, 0.5f, 1e-5f);
    // The box's long side (its y) now lies along world z.
    EXPECT_NEAR(std::abs(batch.Boxes()[0].row2.y), 1.0f, 1e-5f);
    EXPECT_NEAR(batch.Boxes()[0].row1.y, 0.0f, 1e-5f);
}

TEST_F(BoxBatchTest, FlatGroundGoesFirstAndCastsNoShadowAndHighObjectsCastNone) {
    frame.instances.push_back(At(cubeId, {0, 0, 0}));
    frame.instances.push_back(At(roadId, {0, 0, 0}));
    MeshInstance noShadow = At(cubeId, {2, 0, 0});
    noShadow.castShadow = false;
    frame.instances.push_back(noShadow);
    frame.instances.push_back(At(cubeId, {4, 5, 0}));  // thrown into the air
    MeshInstance lowThrow = At(cubeId, {6, 1.5f, 0});
    frame.instances.push_back(lowThrow);
    batch.Build(frame, ~0u, nullptr);
    EXPECT_EQ(batch.FlatBoxes().size(), 1u);
    EXPECT_EQ(batch.Boxes().size(), 4u);
    ASSERT_EQ(batch.Shadows().size(), 2u);
    EXPECT_NEAR(batch.Shadows()[0].alpha, frame.light.shadowStrength, 1e-6f);
    // Half way up the fading height, half as dark.
    EXPECT_NEAR(batch.Shadows()[1].alpha, frame.light.shadowStrength * 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(batch.Shadows()[1].height, frame.groundHeight);
}

TEST_F(BoxBatchTest, InstancesWithoutAModelOrLibraryDrawNothing) {
    frame.instances.push_back(At(NO_MODEL, {0, 0, 0}));
    frame.instances.push_back(At(77, {0, 0, 0}));
    batch.Build(frame, ~0u, nullptr);
    EXPECT_TRUE(batch.Boxes().empty());
    frame.models = nullptr;
    frame.instances.push_back(At(cubeId, {0, 0, 0}));
    batch.Build(frame, ~0u, nullptr);
    EXPECT_TRUE(batch.Boxes().empty());
}

}  // namespace
