// Camera projections against hand-worked trigonometry, odd screens, and the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/BlurEffect.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// The street camera: 40 degrees tall, pitched 87 degrees down towards +z, 76 above the ground.
constexpr float FOV = 40.0f;
constexpr float PITCH = 87.0f;
constexpr float HEIGHT = 76.0f;
constexpr float X0 = 1.0f;
constexpr float ZC = -5012.9f;  // the player stands 12.9 ahead, at z -5000

class CameraTest : public enginetest::EngineTest {
  protected:
    Camera* MakeCamera(const char* name = "Main Camera",
                       const char* tag = Camera::MAIN_CAMERA_TAG) {
        GameObject* object = world().CreateGameObject(name);
        object->tag = tag;
        return object->AddComponent<Camera>();
    }
    Camera* StreetCamera() {
        Camera* camera = MakeCamera();
        camera->fieldOfView = FOV;
        camera->transform()->SetPosition({X0, HEIGHT, ZC});
        camera->transform()->SetEulerAngles({PITCH, 0.0f, 0.0f});
        return camera;
    }
};

// Expected values by hand. The ray to the player falls atan(76 / 12.9) = 80.367 degrees below
// the horizon, the optical axis 87, so the player sits 6.633 degrees above the axis:
// y = 0.5 + 0.5 tan(6.633) / tan(20) = 0.65976, at depth hypot(76, 12.9) cos(6.633) = 76.571.
// The picture's bottom row looks 107 degrees down, reaching the ground 76 / tan(107) = -23.236
// behind the camera; the top row looks 67 degrees down and meets it 76 / tan(67) = 32.260 ahead.
// The road's edges, 12 to each side of the player: x = 0.5 -+ 0.5 (12 / 76.571) / (tan(20) * 9 /
// 16).
TEST_F(CameraTest, StreetCameraFramesTheGroundAsTheTrigonometrySays) {
    const Camera* camera = StreetCamera();
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 viewport;
    };
    const Case cases[] = {
        {"player", {X0, 0.0f, ZC + 12.9f}, {0.5f, 0.65976f, 76.571f}},
        {"bottom row", {X0, 0.0f, ZC - 23.2355f}, {0.5f, 0.0f, NAN}},
        {"top row", {X0, 0.0f, ZC + 32.2601f}, {0.5f, 1.0f, NAN}},
        {"left road edge", {X0 - 12.0f, 0.0f, ZC + 12.9f}, {0.117265f, 0.65976f, 76.571f}},
        {"right road edge", {X0 + 12.0f, 0.0f, ZC + 12.9f}, {0.882735f, 0.65976f, 76.571f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        if (!std::isnan(c.viewport.z)) {
            EXPECT_NEAR(v.z, c.viewport.z, 1e-3f);
        }
    }
    // On a 540 x 960 screen the player's pixel, counted from the bottom left.
    const Vector3 s = camera->WorldToScreenPoint({X0, 0.0f, ZC + 12.9f});
    EXPECT_NEAR(s.x, 270.0f, 1e-2f);
    EXPECT_NEAR(s.y, 0.65976f * 960.0f, 0.1f);
}

TEST_F(CameraTest, OpticalAxisIsTheCentreAndPointsBehindHaveNegativeDepth) {
    const Camera* camera = StreetCamera();
    const Vector3 forward = camera->transform()->forward();
    const Vector3 position = camera->transform()->position();

    // Floats 5000 units from the origin carry about 1e-5 of the picture's height in error.
    const Vector3 ahead = camera->WorldToViewportPoint(position + forward * 50.0f);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.z, 50.0f, 1e-3f);

    EXPECT_NEAR(camera->WorldToViewportPoint(position - forward * 5.0f).z, -5.0f, 1e-4f);
    // Above the camera is behind it too: the camera looks almost straight down.
    EXPECT_LT(camera->WorldToViewportPoint(position + Vector3(0.0f, 10.0f, 0.0f)).z, 0.0f);
}

TEST_F(CameraTest, ViewportAndScreenPointsLeadBackToTheWorld) {
    Screen screen;
    screen.Resize(720, 1280);
    engine->Provide<Screen>(&screen);
    Camera* camera = StreetCamera();
    camera->transform()->SetEulerAngles({PITCH, 30.0f, 5.0f});  // a yawed, rolled camera too

    for (const Vector3 world : {Vector3(X0, 0.0f, ZC + 12.9f), Vector3(X0 - 9.0f, 2.0f, ZC + 30.0f),
                                Vector3(X0 + 20.0f, -1.0f, ZC - 15.0f)}) {
        const Vector3 v = camera->WorldToViewportPoint(world);
        const Vector3 back = camera->ViewportToWorldPoint(v);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
        const Vector3 s = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(s), world), 0.0f, 1e-3f);
        EXPECT_NEAR(camera->ScreenToViewportPoint(s).x, v.x, 1e-5f);
        EXPECT_NEAR(s.x, v.x * 720.0f, 1e-2f);
        EXPECT_NEAR(s.y, v.y * 1280.0f, 1e-2f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenTheTargetOrTheFixedAspect) {
    Screen screen;
    engine->Provide<Screen>(&screen);
    Camera* camera = StreetCamera();
    const Vector3 player{X0, 0.0f, ZC + 12.9f};
    const Vector3 edge{X0 - 12.0f, 0.0f, ZC + 12.9f};

    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);

    // A wide window widens the view; the vertical framing stays.
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
    EXPECT_NEAR(camera->WorldToViewportPoint(player).y, 0.65976f, 1e-4f);
    EXPECT_GT(camera->WorldToViewportPoint(edge).x, 0.35f);

    // Held at 9:16, the picture is a centred column of 608 x 1080 pixels, x 656 to 1264
    // (the renderer rounds 0.3418 and 0.6582 of 1920 the same way).
    camera->fixedAspect = 9.0f / 16.0f;
    EXPECT_EQ(camera->pixelRect(), glm::ivec4(656, 0, 608, 1080));
    EXPECT_NEAR(camera->WorldToViewportPoint(edge).x, 0.11727f, 2e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint(player).x, 656.0f + 304.0f, 0.05f);
    const CameraView view = camera->ToCameraView();
    EXPECT_NEAR(view.viewport.x, 656.0f / 1920.0f, 1e-3f);
    EXPECT_NEAR(view.viewport.width, 608.0f / 1920.0f, 1e-3f);

    // An off-screen target has its own aspect, whatever the screen.
    camera->fixedAspect = 0.0f;
    camera->SetTargetTexture(3, 512, 512);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    EXPECT_EQ(camera->ToCameraView().target, 3);
    camera->SetTargetTexture(SCREEN_TARGET, 0, 0);
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);

    // A minimized window's 0 x 0 keeps the last real size.
    Screen::SetResolution(0, 0);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
}

TEST_F(CameraTest, RendererViewCarriesTheCameraAndItsBlurSwitch) {
    Camera* camera = StreetCamera();
    camera->depth = 2.0f;
    camera->cullingMask = Camera::LayerMask({0, 8});
    camera->clearFlags = ClearMode::SolidColor;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 300.0f;

    CameraView view = camera->ToCameraView();
    EXPECT_EQ(view.position, Vector3(X0, HEIGHT, ZC));
    EXPECT_FLOAT_EQ(view.fieldOfView, FOV);
    EXPECT_FLOAT_EQ(view.depth, 2.0f);
    EXPECT_EQ(view.cullingMask, 0x101u);
    EXPECT_EQ(view.clearMode, ClearMode::SolidColor);
    EXPECT_FLOAT_EQ(view.nearClip, 1.0f);
    EXPECT_FLOAT_EQ(view.farClip, 300.0f);
    EXPECT_FALSE(view.blur);

    auto* blur = camera->gameObject()->AddComponent<BlurEffect>();
    EXPECT_TRUE(camera->ToCameraView().blur);
    blur->SetEnabled(false);
    EXPECT_FALSE(camera->ToCameraView().blur);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* camera = MakeCamera();
    EXPECT_TRUE(camera->DrawsLayer(0));
    EXPECT_TRUE(camera->DrawsLayer(31));

    // The carousel's camera draws only layer 8; the street camera everything but.
    camera->cullingMask = Camera::LayerMask({8});
    EXPECT_TRUE(camera->DrawsLayer(8));
    EXPECT_FALSE(camera->DrawsLayer(0));
    EXPECT_FALSE(camera->DrawsLayer(9));
    camera->cullingMask = Camera::ALL_LAYERS & ~Camera::LayerBit(8);
    EXPECT_FALSE(camera->DrawsLayer(8));
    EXPECT_TRUE(camera->DrawsLayer(7));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* untagged = MakeCamera("Carousel Camera", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second) << "a camera enabled again goes to the back of the list";

    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);

    // Destroyed cameras stop counting at once, not at the end of the frame.
    Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);

    untagged->gameObject()->tag = Camera::MAIN_CAMERA_TAG;
    EXPECT_EQ(Camera::main(), untagged);
}

TEST_F(CameraTest, AllCamerasAreSortedByDepthAndCopiesJoinWhenEnabled) {
    Camera* a = MakeCamera("A");
    a->depth = 1.0f;
    Camera* b = MakeCamera("B", "Untagged");
    b->depth = -1.0f;
    Camera* c = MakeCamera("C", "Untagged");
    c->depth = 1.0f;
    c->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));

    // A template's camera is not a camera of the scene until it is copied in.
    auto tmpl = GameObject::CreateTemplate("Camera Template");
    tmpl->AddComponent<Camera>()->depth = 0.0f;
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    Camera* copy = Instantiate(*tmpl)->GetComponent<Camera>();
    c->SetEnabled(true);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, copy, a, c}));
}

}  // namespace
}  // namespace engine
