// The camera's projection against the game camera's framing numbers and the world's handedness.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/DemoStreet.h"

namespace {

using engine::CameraProjection;
using engine::CameraView;

constexpr float PORTRAIT = 540.0f / 960.0f;

TEST(CameraProjectionTest, TheGameCameraFramesTheStreetAsTheGeometryDemands) {
    engine::Debug::Clear();
    const engine::DemoStreetLayout street =
        engine::ReadDemoStreetLayout(engine::DemoStreetTuningFile());
    ASSERT_FALSE(engine::Debug::Contains("DEMO:")) << "the game's tuning file beside the tests";
    const float playerZ = -5000.0f;
    const float cx = street.RoadCenterX();
    const CameraView camera = engine::DemoStreetCamera(street, playerZ);
    const auto vp = [&](float x, float z) {
        return CameraProjection::WorldToViewport(camera, PORTRAIT, {x, 0.0f, z});
    };
    // The player at (0.5, 0.66); the screen's bottom edge 36.1 below it, the top 19.3 above.
    EXPECT_NEAR(vp(cx, playerZ).x, 0.5f, 1e-4f);
    EXPECT_NEAR(vp(cx, playerZ).y, 0.66f, 0.005f);
    EXPECT_NEAR(vp(cx, playerZ - 36.1f).y, 0.0f, 0.005f);
    EXPECT_NEAR(vp(cx, playerZ + 19.3f).y, 1.0f, 0.005f);
    // Road edges at the player's row.
    EXPECT_NEAR(vp(street.roadX0, playerZ).x, 0.12f, 0.01f);
    EXPECT_NEAR(vp(street.roadX1, playerZ).x, 0.88f, 0.01f);
    // The recyclers' thresholds: viewport y 2 at +79.3 and -1 at -87.6 from the player.
    EXPECT_NEAR(vp(cx, playerZ + 79.3f).y, 2.0f, 0.02f);
    EXPECT_NEAR(vp(cx, playerZ - 87.6f).y, -1.0f, 0.02f);
    // z is the distance in front of the camera.
    EXPECT_GT(vp(cx, playerZ).z, 70.0f);
}

TEST(CameraProjectionTest, YawTurnsTheViewTheLeftHandedWay) {
    CameraView camera;
    camera.fieldOfView = 60.0f;
    // Yaw 90 looks along +x; then +z is on the camera's left.
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec3 ahead = CameraProjection::WorldToViewport(camera, 1.0f, {10, 0, 0});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_LT(CameraProjection::WorldToViewport(camera, 1.0f, {10, 0, 3}).x, 0.5f);
    EXPECT_GT(CameraProjection::WorldToViewport(camera, 1.0f, {10, 0, -3}).x, 0.5f);
    EXPECT_GT(CameraProjection::WorldToViewport(camera, 1.0f, {10, 3, 0}).y, 0.5f);
    // A point at the edge of the vertical field of view lands on the top row.
    const float edge = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(CameraProjection::WorldToViewport(camera, 1.0f, {10, edge, 0}).y, 1.0f, 1e-5f);
}

TEST(CameraProjectionTest, FitAspectCentresATallViewInAnyWindow) {
    struct Case {
        int w, h;
        engine::ViewportRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 1, 1}},
        {1920, 1080, {(1.0f - 0.31640625f) * 0.5f, 0, 0.31640625f, 1}},  // bars left and right
        {540, 1200, {0, (1.0f - 0.8f) * 0.5f, 1, 0.8f}},                 // bands above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const engine::ViewportRect r = engine::FitAspect(c.w, c.h, PORTRAIT);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-5f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-5f);
    }
}

}  // namespace
