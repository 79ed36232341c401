// The camera's projection against the game's camera and street table, and the world's handedness.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/files/ProgramDir.h"
#include "engine/render/CameraProjection.h"

namespace {

using engine::CameraProjection;
using engine::CameraView;
using nlohmann::json;

constexpr float PORTRAIT = 540.0f / 960.0f;

// The game's tuning file beside the tests, as the game finds it beside itself.
json GameTuning() {
    std::ifstream in(engine::ProgramDir() / "assets" / "tuning.json");
    return json::parse(in, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

TEST(CameraProjectionTest, TheGameCameraFramesTheStreetAsTheStreetTableExpects) {
    const json tuning = GameTuning();
    const json& pose = tuning.at("camera");
    const json& road = tuning.at("verticalLand").at("rect");
    const json& recycle = tuning.at("street").at("recycle");
    const float roadX0 = road.at(0), roadX1 = road.at(1);
    const float cx = (roadX0 + roadX1) * 0.5f;

    // Over the player on the road's centre line, pitched down toward the top of the screen.
    const float playerZ = -5000.0f;
    CameraView camera;
    camera.position = {cx, pose.at("height").get<float>(),
                       playerZ - pose.at("behindStartLine").get<float>()};
    camera.rotation =
        glm::angleAxis(glm::radians(pose.at("pitch").get<float>()), glm::vec3(1.0f, 0.0f, 0.0f));
    camera.fieldOfView = pose.at("fieldOfView");
    const auto vp = [&](float x, float z) {
        return CameraProjection::WorldToViewport(camera, PORTRAIT, {x, 0.0f, z});
    };
    // The player at (0.5, 0.66); the screen's bottom edge 36.1 below it, the top 19.3 above.
    EXPECT_NEAR(vp(cx, playerZ).x, 0.5f, 1e-4f);
    EXPECT_NEAR(vp(cx, playerZ).y, 0.66f, 0.005f);
    EXPECT_NEAR(vp(cx, playerZ - 36.1f).y, 0.0f, 0.005f);
    EXPECT_NEAR(vp(cx, playerZ + 19.3f).y, 1.0f, 0.005f);
    // Road edges at the player's row.
    EXPECT_NEAR(vp(roadX0, playerZ).x, 0.12f, 0.01f);
    EXPECT_NEAR(vp(roadX1, playerZ).x, 0.88f, 0.01f);
    // The vertical recyclers let a piece go on foot 79.3 above the player going down and 87.6
    // below it going up: beyond what a turn's new street brings on screen.
    EXPECT_NEAR(vp(cx, playerZ + 79.3f).y, recycle.at("down").at("onFoot").get<float>(), 0.02f);
    EXPECT_NEAR(vp(cx, playerZ - 87.6f).y, recycle.at("up").at("onFoot").get<float>(), 0.02f);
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
