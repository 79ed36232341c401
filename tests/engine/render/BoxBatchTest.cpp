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

// The game's camera over a road scaled and turned: only level tops at one height that reach past
// every corner of the view, nearer than the far plane, hide what lies behind the ground. A top
// turned about y is not taken.
TEST_F(BoxBatchTest, GroundFillsTheViewOnlyWhenLevelTopsReachPastEveryCorner) {
    CameraView camera;
    camera.position = {1.0f, 76.0f, -12.9f};
    camera.rotation = glm::angleAxis(glm::radians(87.0f), glm::vec3(1, 0, 0));
    camera.fieldOfView = 40.0f;
    camera.nearClip = 1.0f;
    camera.farClip = 400.0f;
    struct Case {
        const char* what;
        glm::vec2 scale;  // of the 20 x 20 road in x and z
        float yaw;        // degrees
        float tilt;       // degrees about z
        float pitch;      // of the camera
        float farClip;
        glm::vec3 at;
        bool fills;
    };
    // The view reaches about 16 either side of the camera at the ground and 28 up and down.
    const glm::vec3 o{0.0f};
    const Case cases[] = {
        {"a wide plane under the view", {10, 10}, 0.0f, 0.0f, 87.0f, 400.0f, o, true},
        {"turned an eighth", {10, 10}, 45.0f, 0.0f, 87.0f, 400.0f, o, false},
        {"turned a quarter", {3, 10}, 90.0f, 0.0f, 87.0f, 400.0f, {0, 0, -10}, false},
        {"a long strip along the view", {3, 10}, 0.0f, 0.0f, 87.0f, 400.0f, o, true},
        {"the strip turned across it", {10, 3}, 0.0f, 0.0f, 87.0f, 400.0f, o, false},
        {"a road narrower than the view", {1, 10}, 0.0f, 0.0f, 87.0f, 400.0f, o, false},
        {"a plane ending inside the view",
         {10, 10},
         0.0f,
         0.0f,
         87.0f,
         400.0f,
         {0, 0, -110},
         false},
        {"a plane tilted off level", {10, 10}, 0.0f, 1.0f, 87.0f, 400.0f, o, false},
        {"a camera looking at the horizon", {10, 10}, 0.0f, 0.0f, 20.0f, 400.0f, o, false},
        {"the ground beyond the far plane", {10, 10}, 0.0f, 0.0f, 87.0f, 70.0f, o, false},
        {"a camera under the ground", {10, 10}, 0.0f, 0.0f, 87.0f, 400.0f, {0, 80, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.rotation = glm::angleAxis(glm::radians(c.pitch), glm::vec3(1, 0, 0));
        camera.farClip = c.farClip;
        frame.instances.clear();
        MeshInstance road = At(roadId, c.at);
        road.world = glm::rotate(road.world, glm::radians(c.yaw), glm::vec3(0, 1, 0));
        road.world = glm::rotate(road.world, glm::radians(c.tilt), glm::vec3(0, 0, 1));
        road.world = glm::scale(road.world, glm::vec3(c.scale.x, 1.0f, c.scale.y));
        frame.instances.push_back(road);
        batch.Build(frame, ~0u, nullptr);
        ASSERT_EQ(batch.FlatBoxes().size(), 1u);
        EXPECT_EQ(batch.GroundFillsView(CameraProjection::ViewProjection(camera, 540.0f / 960.0f)),
                  c.fills);
    }

    // A plane of 20 x 20 tiles, as the ground under the street is made: whole, one tile under the
    // view missing, and one tile raised off the others' height.
    camera.rotation = glm::angleAxis(glm::radians(87.0f), glm::vec3(1, 0, 0));
    camera.farClip = 400.0f;
    const glm::mat4 view = CameraProjection::ViewProjection(camera, 540.0f / 960.0f);
    for (const int gap : {-1, 0, 1}) {
        SCOPED_TRACE(gap < 0 ? "whole" : gap == 0 ? "a tile missing" : "a tile raised");
        frame.instances.clear();
        for (int i = -3; i <= 3; ++i) {
            for (int k = -4; k <= 3; ++k) {
                const bool under = i == 0 && k == -1;  // holds the player's feet at (1, -10)
                if (gap == 0 && under) continue;
                const float y = gap == 1 && under ? 0.05f : 0.0f;
                frame.instances.push_back(
                    At(roadId, {20.0f * static_cast<float>(i), y, 20.0f * static_cast<float>(k)}));
            }
        }
        batch.Build(frame, ~0u, nullptr);
        EXPECT_EQ(batch.GroundFillsView(view), gap < 0);
    }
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
