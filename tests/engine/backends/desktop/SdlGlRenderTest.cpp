// The real renderer, offscreen on Mesa: known scenes drawn and their pixels checked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/backends/desktop/SdlGlBackend.h"
#include "engine/backends/desktop/SdlImageDecoder.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"
#include "examples/street_scene.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// Portrait, 9:16. Sample points throughout are worked out for this size, so the middle column is
// 270 and the middle row is 480.
constexpr int W = 540;
constexpr int H = 960;

// Turns a 0..1 colour into the bytes a pixel should hold and drops alpha. Values outside the range
// are clamped, and halves round away from zero: 0.5 gives 127.5 and so 128, which is why mid grey
// is expected as 128 below.
glm::u8vec3 Bytes(const glm::vec4& c) {
    const auto b = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {b(c.x), b(c.y), b(c.z)};
}

// Drops the alpha channel, so comparisons made through this look at red, green and blue alone. Row
// 0 is the top of the picture.
glm::u8vec3 At(const Picture& img, int x, int y) {
    return glm::u8vec3(img.GetPixel(x, y));
}

::testing::AssertionResult Near(const glm::u8vec3& actual, const glm::u8vec3& expected,
                                int tolerance = 3) {
    // Each channel must be within the tolerance on its own, and a difference equal to the
    // tolerance still passes. One channel out of range fails the whole colour.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance) {
            // The casts to int make the stream print numbers; a bare 8-bit value would come out as
            // a character.
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.x) << ", " << int(actual.y) << ", " << int(actual.z)
                   << "), expected (" << int(expected.x) << ", " << int(expected.y) << ", "
                   << int(expected.z) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A plain average in whole numbers. White gives 255 but pure red only 85, so a threshold of 128
// finds white text and misses red text.
int Brightness(const glm::u8vec3& c) {
    return (int(c.x) + int(c.y) + int(c.z)) / 3;
}

// One window and context serve the whole suite, while googletest builds a fresh fixture object for
// each test. Models, materials and the frame therefore start empty every time, but whatever a test
// leaves in the backend is still there for the next one.
class SdlGlRenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        backend = std::make_unique<SdlGlBackend>();
        WindowOptions options;
        options.headless = true;
        options.width = W;
        options.height = H;
        // A null backend is the sign that no context could be made. SetUp reads it and skips, so
        // tests may use the pointer without checking.
        if (!backend->Open(options)) backend.reset();
    }
    static void TearDownTestSuite() { backend.reset(); }

    void SetUp() override {
        if (!backend)
            GTEST_SKIP()
                << "no OpenGL 3.3 context here (needs Mesa llvmpipe and SDL's offscreen driver)";
        // Tests sample fixed pixel positions, so a screen of another size has to stop them here
        // rather than fail in confusing ways later.
        ASSERT_EQ(backend->ScreenSize(), glm::ivec2(W, H));
        // The frame holds only pointers to these two, which live in the fixture beside it and so
        // last through every Draw of the test.
        frame.models = &models;
        frame.materials = &materials;
        // Light simple enough to work out by hand: no shadows and the sun straight overhead. An
        // upward face gets 0.3 + 0.6 = 0.9 of its colour, so a channel of 0.8 becomes 0.72, or
        // byte 184.
        frame.light.shadowStrength = 0.0f;
        frame.light.directionToSun = {0.0f, 1.0f, 0.0f};
        frame.light.sunColor = glm::vec3(0.6f);
        frame.light.ambientColor = glm::vec3(0.3f);
    }

    // A box of the given size standing on its pivot, so its top is at y = size.y.
    ModelId BoxModel(const std::string& name, glm::vec3 size, glm::vec4 color) {
        Model m;
        m.name = name;
        m.parts.push_back(
            {"body", {0, 0, 0}, {{{0, size.y * 0.5f, 0}, size, color, "", NO_MATERIAL}}});
        return models.Add(m);
    }
    MeshInstance Place(ModelId model, glm::vec3 position, std::uint8_t layer = 0) {
        MeshInstance inst;
        inst.model = model;
        // Translation only, so boxes stay lined up with the axes and their edges can be computed
        // from position and size alone.
        inst.world = glm::translate(glm::mat4(1.0f), position);
        inst.layer = layer;
        return inst;
    }
    // The background is black, so a pixel that nothing covers reads as (0, 0, 0). Half the field
    // of view is 30 degrees, which is where the tan(30) in the hand-computed columns comes from.
    static CameraView LookingAhead() {
        CameraView c;  // at the origin, along +z
        c.fieldOfView = 60.0f;
        c.clearMode = ClearMode::SolidColor;
        c.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return c;
    }
    // Renders the frame as it stands now and reads the screen back. LastStats called afterwards
    // describes this render, so it must be read before the next one.
    Picture Draw() {
        backend->Render(frame);
        return backend->ReadScreen();
    }

    static std::unique_ptr<SdlGlBackend> backend;
    MaterialTable materials;
    // Takes the address of the table declared above it. Members are destroyed in reverse order, so
    // the table outlives the library that was given its address; keep this order.
    ModelLibrary models{&materials};
    RenderFrame frame;
};

std::unique_ptr<SdlGlBackend> SdlGlRenderTest::backend;

TEST_F(SdlGlRenderTest, TheSkyRunsFromItsTopColourOnTheTopRowToItsBottomColourOnTheBottomRow) {
    CameraView camera;
    camera.skyTopColor = {0.2f, 0.4f, 0.8f, 1.0f};
    camera.skyBottomColor = {0.9f, 0.8f, 0.6f, 1.0f};
    frame.cameras.push_back(camera);
    const Picture screen = Draw();
    for (int x : {0, W / 2, W - 1}) {
        EXPECT_TRUE(Near(At(screen, x, 0), Bytes(camera.skyTopColor), 1));
        EXPECT_TRUE(Near(At(screen, x, H - 1), Bytes(camera.skyBottomColor), 1));
    }
    // Halfway down, the colour should be the plain average of both ends: red (0.2 + 0.9) / 2 =
    // 0.55, or byte 140. This pins the blend as linear, not just its two ends.
    EXPECT_TRUE(
        Near(At(screen, 10, H / 2), Bytes((camera.skyTopColor + camera.skyBottomColor) * 0.5f), 2));
}

// A camera pitched down over a flat road: the sky shows beyond the road's far edge while it
// ends inside the view, and is left out once a road reaching past every corner fills it.
TEST_F(SdlGlRenderTest, TheSkyShowsBeyondGroundThatEndsAndIsLeftOutWhenGroundFillsTheView) {
    // The field of view of 40 degrees around a pitch of 60 gives rays from 40 to 80 degrees below
    // the horizon. From 20 up they land 20 / tan(80) = 3.5 to 20 / tan(40) = 24 ahead.
    CameraView camera;
    camera.position = {0.0f, 20.0f, 0.0f};
    camera.rotation = glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0));
    camera.fieldOfView = 40.0f;
    camera.skyTopColor = {0.2f, 0.4f, 0.8f, 1.0f};
    // Top and bottom are the same colour, so sky can be recognised at whatever row it shows.
    camera.skyBottomColor = {0.2f, 0.4f, 0.8f, 1.0f};
    frame.cameras.push_back(camera);
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    // The road is 400 long about its pivot. Placed at z = -190 it reaches from -390 to 10; moved
    // to 100 it reaches from -100 to 300, beyond the whole view.
    const ModelId road = BoxModel("road", {400.0f, 0.1f, 400.0f}, grey);
    // The view meets the ground from 3.5 to 24 ahead; this road ends 10 ahead.
    frame.instances.push_back(Place(road, {0.0f, 0.0f, -190.0f}));
    Picture screen = Draw();
    const int withSky = backend->LastStats().drawCalls;
    EXPECT_TRUE(Near(At(screen, W / 2, 2), Bytes(camera.skyTopColor), 1));
    // The lit ground colour is sampled rather than computed. It only has to differ clearly from
    // the sky here and to be the same again once the road has moved.
    const glm::u8vec3 ground = At(screen, W / 2, H - 2);
    EXPECT_FALSE(Near(ground, Bytes(camera.skyTopColor), 10));

    frame.instances[0] = Place(road, {0.0f, 0.0f, 100.0f});
    screen = Draw();
    // Exactly one draw call fewer shows that the sky was really left out. The pixels alone could
    // not tell that from a sky hidden behind the road.
    EXPECT_EQ(backend->LastStats().drawCalls, withSky - 1);
    EXPECT_TRUE(Near(At(screen, W / 2, H - 2), ground, 1));
    EXPECT_FALSE(Near(At(screen, W / 2, 2), Bytes(camera.skyTopColor), 10));
}

TEST_F(SdlGlRenderTest, RecolouringTheSharedSkyMaterialRecoloursTheSky) {
    const MaterialId sky = materials.Add("Skybox");
    materials.SetColor(sky, MaterialTable::COLOR, {1.0f, 0.0f, 0.0f, 1.0f});
    materials.SetColor(sky, MaterialTable::COLOR2, {0.0f, 0.0f, 1.0f, 1.0f});
    CameraView camera;
    // The camera names the material and sets no sky colours of its own. COLOR is then expected on
    // the top row and COLOR2 on the bottom row.
    camera.skyMaterial = sky;
    frame.cameras.push_back(camera);
    Picture screen = Draw();
    EXPECT_TRUE(Near(At(screen, 5, 0), {255, 0, 0}, 1));
    EXPECT_TRUE(Near(At(screen, 5, H - 1), {0, 0, 255}, 1));
    // Only the material changes between the two draws; the camera in the frame is untouched. The
    // new colour shows only if the material is read again at each render.
    materials.SetColor(sky, MaterialTable::COLOR, {0.0f, 1.0f, 0.0f, 1.0f});
    screen = Draw();
    EXPECT_TRUE(Near(At(screen, 5, 0), {0, 255, 0}, 1));
}

// The game camera: fov 40, pitched 87 degrees about x, 76 up and 12.9 behind the player at the
// origin's row. Projected here with plain trigonometry, not with the engine's matrices.
struct HandProjection {
    glm::vec3 camera{1.0f, 76.0f, -12.9f};
    float pitch = glm::radians(87.0f);
    float halfFov = glm::radians(20.0f);
    float aspect = static_cast<float>(W) / static_cast<float>(H);
    // Splits the offset from the camera into depth along the view and height across it, then
    // divides by depth. For (1, 1, 0) the offset is (0, -75, 12.9), depth about 75.6 and up about
    // 8.96, so vy is about 0.663. Pixel rows count from the top, hence 1 - vy: row 324, column
    // 270.
    glm::vec2 Pixel(glm::vec3 p) const {
        const glm::vec3 r = p - camera;
        const float depth = r.y * -std::sin(pitch) + r.z * std::cos(pitch);
        const float up = r.y * std::cos(pitch) + r.z * std::sin(pitch);
        const float vx = 0.5f + 0.5f * r.x / depth / (std::tan(halfFov) * aspect);
        const float vy = 0.5f + 0.5f * up / depth / std::tan(halfFov);
        return {vx * static_cast<float>(W), (1.0f - vy) * static_cast<float>(H)};
    }
};

TEST_F(SdlGlRenderTest, BoxesAppearWhereTheGameCameraProjectsThemLitFromAbove) {
    const glm::vec4 red{0.8f, 0.2f, 0.2f, 1.0f};
    const glm::vec4 blue{0.2f, 0.3f, 0.9f, 1.0f};
    const glm::vec4 green{0.2f, 0.8f, 0.3f, 1.0f};
    // Centred on the camera's own x, so it lands on the middle column. It covers x from -1 to 3,
    // and its top face is at y = 1, the height used for the projected points below.
    frame.instances.push_back(Place(BoxModel("red", {4, 1, 4}, red), {1, 0, 0}));
    frame.instances.push_back(Place(BoxModel("blue", {2, 1, 2}, blue), {9, 0, 0}));  // to the right
    frame.instances.push_back(
        Place(BoxModel("green", {2, 1, 2}, green), {1, 0, 12}));  // up the street
    CameraView camera;
    camera.position = {1.0f, 76.0f, -12.9f};
    camera.rotation = glm::angleAxis(glm::radians(87.0f), glm::vec3(1, 0, 0));
    camera.fieldOfView = 40.0f;
    camera.skyTopColor = camera.skyBottomColor = {0.0f, 0.0f, 0.0f, 1.0f};
    frame.cameras.push_back(camera);
    const Picture screen = Draw();

    const HandProjection hand;
    // Top faces face the sun straight on: colour x (ambient 0.3 + sun 0.6).
    const glm::vec2 center = hand.Pixel({1, 1, 0});
    EXPECT_NEAR(center.y, 960.0f * 0.34f, 3.0f);  // the player's row, viewport y 0.66
    const int cx = static_cast<int>(center.x);
    const int cy = static_cast<int>(center.y);
    // 0.9 of (0.8, 0.2, 0.2) is (0.72, 0.18, 0.18), about (184, 46, 46) in bytes. Alpha is scaled
    // too, but Bytes ignores it.
    EXPECT_TRUE(Near(At(screen, cx, cy), Bytes(red * 0.9f)));
    // Half the box is 2 units wide, about 35 pixels at this depth. Sampling 3 pixels inside and 3
    // outside each edge checks position and size together and leaves room for rounding.
    const float halfWidth = hand.Pixel({3, 1, 0}).x - center.x;
    EXPECT_TRUE(
        Near(At(screen, static_cast<int>(center.x + halfWidth - 3), cy), Bytes(red * 0.9f)));
    EXPECT_TRUE(Near(At(screen, static_cast<int>(center.x + halfWidth + 3), cy), {0, 0, 0}));
    EXPECT_TRUE(
        Near(At(screen, static_cast<int>(center.x - halfWidth + 3), cy), Bytes(red * 0.9f)));
    EXPECT_TRUE(Near(At(screen, static_cast<int>(center.x - halfWidth - 3), cy), {0, 0, 0}));
    const glm::vec2 right = hand.Pixel({9, 1, 0});
    // The blue box is 8 units to the right, about 140 pixels, so the margin of 100 catches a
    // mirrored picture and not just a small shift.
    EXPECT_GT(right.x, center.x + 100.0f);
    EXPECT_TRUE(
        Near(At(screen, static_cast<int>(right.x), static_cast<int>(right.y)), Bytes(blue * 0.9f)));
    const glm::vec2 up = hand.Pixel({1, 1, 12});
    // Smaller rows are higher on the screen: 12 units up the street lands near row 118, about 206
    // rows above the player.
    EXPECT_LT(up.y, center.y - 100.0f);
    EXPECT_TRUE(
        Near(At(screen, static_cast<int>(up.x), static_cast<int>(up.y)), Bytes(green * 0.9f)));
}

TEST_F(SdlGlRenderTest, CamerasDrawInDepthOrderEachOnlyItsLayersAndInsideItsViewport) {
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
    // Full ambient light and no sun make every face show its plain colour, whichever way it
    // points.
    frame.light.ambientColor = glm::vec3(1.0f);
    frame.light.sunColor = glm::vec3(0.0f);
    frame.instances.push_back(
        Place(BoxModel("shown by the carousel camera", {2, 2, 2}, green), {0, -1, 10}, 8));
    frame.instances.push_back(
        Place(BoxModel("shown by the main camera", {1, 1, 1}, red), {-2, -0.5f, 10}, 0));
    CameraView carousel = LookingAhead();
    carousel.depth = 1.0f;
    carousel.cullingMask = 1u << 8;
    carousel.clearMode = ClearMode::DepthOnly;
    // The right half of the screen, columns 270 to 539. The camera looks at the middle of its box,
    // so the box is centred on column 405, which is 3 * W / 4.
    carousel.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    CameraView main = LookingAhead();
    main.cullingMask = 1u << 0;
    main.backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};
    frame.cameras.push_back(carousel);  // listed first, drawn second
    frame.cameras.push_back(main);
    const Picture screen = Draw();
    EXPECT_TRUE(Near(At(screen, 3 * W / 4, H / 2), {0, 255, 0}));  // the carousel camera's box
    // In the main camera's full-width view the green box would cover roughly columns 178 to 362.
    // Column 220 lies in that span but left of the carousel viewport, so grey here proves the
    // layer mask works.
    EXPECT_TRUE(Near(At(screen, 220, H / 2), {128, 128, 128}));    // the main camera skips layer 8
    EXPECT_TRUE(
        Near(At(screen, 3 * W / 4, 50), {128, 128, 128}));  // depth-only keeps what was drawn
    // The red box is centred at x = -2 and its front face is at z = 10 - 0.5 = 9.5. That projects
    // to column 94, well inside the box, which covers about 51 to 139.
    const int redX =
        static_cast<int>(W * (0.5f - 0.5f * 2.0f / 9.5f / (std::tan(glm::radians(30.0f)) * W / H)));
    EXPECT_TRUE(Near(At(screen, redX, H / 2), {255, 0, 0}));
}

TEST_F(SdlGlRenderTest, AnOffscreenTargetReadsBackTopRowFirstAndShowsUprightInTheUi) {
    const RenderTargetId target = backend->CreateRenderTarget(64, 32);
    ASSERT_NE(target, SCREEN_TARGET);
    CameraView toTarget;
    toTarget.skyTopColor = {1.0f, 0.0f, 0.0f, 1.0f};
    toTarget.skyBottomColor = {0.0f, 0.0f, 1.0f, 1.0f};
    toTarget.target = target;
    frame.cameras.push_back(toTarget);
    // No camera draws to the screen in this frame, so outside the quad it keeps this colour; 0.2
    // becomes byte 51.
    frame.clearColor = {0.0f, 0.2f, 0.0f, 1.0f};
    UiQuad& quad = frame.ui.AddQuad({0, 0, 100, 100}, glm::vec4(1.0f));
    // The same frame fills the target and shows it, so this also checks that the target's camera
    // is drawn before the UI that uses its texture.
    quad.texture = backend->RenderTargetTexture(target);
    const Picture screen = Draw();
    const Picture picture = backend->ReadRenderTarget(target);
    ASSERT_EQ(picture.Width(), 64);
    ASSERT_EQ(picture.Height(), 32);
    EXPECT_TRUE(Near(At(picture, 10, 0), {255, 0, 0}, 1));
    EXPECT_TRUE(Near(At(picture, 10, 31), {0, 0, 255}, 1));
    // The tolerance is wide because row 2 is already 2.5 of 100 rows into the gradient, where red
    // has dropped by about 6 of 255. A picture shown upside down would still be far off.
    EXPECT_TRUE(Near(At(screen, 50, 2), {255, 0, 0}, 12));
    EXPECT_TRUE(Near(At(screen, 50, 97), {0, 0, 255}, 12));
    EXPECT_TRUE(
        Near(At(screen, 300, 500), {0, 51, 0}));  // the screen itself only has its clear colour
    backend->ReleaseRenderTarget(target);
    // Reading a released target must give an empty picture, not its old content.
    EXPECT_TRUE(backend->ReadRenderTarget(target).Empty());
}

TEST_F(SdlGlRenderTest, ACameraPictureHasTheViewButNotTheUi) {
    CameraView camera;
    camera.skyTopColor = camera.skyBottomColor = {0.3f, 0.6f, 0.9f, 1.0f};
    frame.cameras.push_back(camera);
    frame.ui.AddQuad({0, 0, 200, 200}, {1.0f, 1.0f, 1.0f, 1.0f});
    const Picture screen = Draw();
    EXPECT_TRUE(Near(At(screen, 100, 100), {255, 255, 255}));
    const Picture picture = backend->RenderCameraToImage(frame, camera, W, H);
    ASSERT_EQ(picture.Width(), W);
    ASSERT_EQ(picture.Height(), H);
    // The white quad covers this point on the screen, so finding the sky colour here shows the UI
    // was left out of the capture.
    EXPECT_TRUE(Near(At(picture, 100, 100), Bytes(camera.skyTopColor), 1));
    // Outside the quad, the capture and the screen must agree exactly, with no tolerance.
    EXPECT_EQ(At(picture, 400, 800), At(screen, 400, 800));
    // The same target serves the next capture of the same size.
    EXPECT_EQ(backend->RenderCameraToImage(frame, camera, W, H), picture);
}

TEST_F(SdlGlRenderTest, UiQuadsRoundedCornersTexturesAndClipsLandOnTheirPixels) {
    frame.cameras.push_back(LookingAhead());
    frame.ui.AddQuad({100, 100, 200, 100}, {0.0f, 0.5f, 1.0f, 1.0f});
    frame.ui.AddQuad({100, 300, 200, 100}, glm::vec4(1.0f)).cornerRadius = 40.0f;
    Picture checker(2, 2, 3);
    checker.SetPixel(0, 0, {255, 0, 0, 255});
    checker.SetPixel(1, 0, {0, 255, 0, 255});
    checker.SetPixel(0, 1, {0, 0, 255, 255});
    checker.SetPixel(1, 1, {255, 255, 255, 255});
    const TextureId texture = backend->UploadTexture(checker);
    ASSERT_NE(texture, NO_TEXTURE);
    // Two by two texels stretched over 200 by 200 pixels give each texel a 100 pixel square. The
    // samples at 350 and 450 across and 650 and 750 down are the centres of those squares, away
    // from any blending between neighbours.
    frame.ui.AddQuad({300, 600, 200, 200}, glm::vec4(1.0f)).texture = texture;
    UiQuad& clipped = frame.ui.AddQuad({0, 850, 540, 50}, {1.0f, 1.0f, 0.0f, 1.0f});
    // The quad spans the full width but is clipped to its first 100 columns, so column 50 is
    // yellow and column 150 stays black.
    clipped.clipped = true;
    clipped.clip = {0, 850, 100, 50};
    const Picture screen = Draw();
    EXPECT_TRUE(Near(At(screen, 200, 150), {0, 128, 255}));
    // One pixel left of the quad, whose first column is 100, so a shift to the left shows up.
    EXPECT_TRUE(Near(At(screen, 99, 150), {0, 0, 0}));
    EXPECT_TRUE(Near(At(screen, 200, 350), {255, 255, 255}));
    // The corner's circle is centred at (140, 340) with radius 40. This pixel is about 53 away, so
    // it is outside the curve. The straight part of the left side runs from row 340 to 360, where
    // the next sample is taken.
    EXPECT_TRUE(Near(At(screen, 102, 302), {0, 0, 0}));        // cut off by the rounded corner
    EXPECT_TRUE(Near(At(screen, 102, 350), {255, 255, 255}));  // the straight edge stays
    EXPECT_TRUE(Near(At(screen, 350, 650), {255, 0, 0}));      // picture row 0 is the top
    EXPECT_TRUE(Near(At(screen, 450, 650), {0, 255, 0}));
    EXPECT_TRUE(Near(At(screen, 350, 750), {0, 0, 255}));
    EXPECT_TRUE(Near(At(screen, 50, 875), {255, 255, 0}));
    EXPECT_TRUE(Near(At(screen, 150, 875), {0, 0, 0}));
    // The backend lives on after this test, so the texture is given back here.
    backend->ReleaseTexture(texture);
}

TEST_F(SdlGlRenderTest, TextIsDrawnInsideItsRectAlignedAndRasterizedOnce) {
    frame.cameras.push_back(LookingAhead());
    const UiRect centred{0, 400, 540, 80};
    frame.ui.AddText("Score 123", centred, 48.0f, glm::vec4(1.0f), TextAlign::Center);
    const UiRect right{0, 600, 540, 80};
    frame.ui.AddText("Right", right, 40.0f, {1.0f, 0.0f, 0.0f, 1.0f}, TextAlign::Right).bold = true;
    const Picture screen = Draw();
    EXPECT_EQ(backend->LastStats().textsRasterized, 2);

    // Ink: bright pixels. All inside the rect, spread about its centre.
    int ink = 0;
    int minX = W, maxX = 0;
    // The scan starts 20 rows above the rect and ends 20 below it, so text that spills out is seen
    // and reported.
    for (int y = 380; y < 500; ++y) {
        for (int x = 0; x < W; ++x) {
            if (Brightness(At(screen, x, y)) < 128) continue;
            EXPECT_TRUE(y >= 400 && y < 480) << "ink outside the rect at " << x << ", " << y;
            ++ink;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    // This has to hold for the centre check to mean anything: with no ink at all, minX stays 540
    // and maxX 0, and their middle is 270, exactly what is expected.
    EXPECT_GT(ink, 500);
    EXPECT_NEAR((minX + maxX) / 2, W / 2, 6);
    const glm::vec2 size = backend->MeasureText("Score 123", 48.0f, false);
    EXPECT_NEAR(static_cast<float>(maxX - minX), size.x, 10.0f);

    int rightMost = 0;
    for (int y = 600; y < 680; ++y) {
        for (int x = 0; x < W; ++x) {
            // Looks at the red channel alone, since Brightness of pure red is 85 and would never
            // reach the threshold.
            if (At(screen, x, y).x > 128) rightMost = std::max(rightMost, x);
        }
    }
    EXPECT_GT(rightMost, W - 8);

    backend->Render(frame);
    // The same texts drawn again must reuse what the first render rasterized.
    EXPECT_EQ(backend->LastStats().textsRasterized, 0);
}

// The ink's left and right columns in rows [y0, y1); -1, -1 when there is none.
std::pair<int, int> InkColumns(const Picture& screen, int y0, int y1) {
    int minX = -1, maxX = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < W; ++x) {
            if (Brightness(At(screen, x, y)) < 128) continue;
            // -1 marks that no ink has been found yet. For maxX it needs no special case, being
            // lower than any column.
            if (minX < 0 || x < minX) minX = x;
            maxX = std::max(maxX, x);
        }
    }
    return {minX, maxX};
}

TEST_F(SdlGlRenderTest, ATextGrowingFrameByFrameIsRasterizedAtAFewStepsAndDrawnAtItsSize) {
    frame.cameras.push_back(LookingAhead());
    // The same string stays still at a small size below the one that grows, as a best score
    // under the score does.
    const UiRect still{0, 700, 540, 60};
    const UiRect growing{0, 300, 540, 120};
    int rasterized = 0;
    int firstWidth = 0;  // the ink's width at size 40, drawn at its own size
    int stillWidth = 0;
    for (int i = 0; i <= 14; ++i) {
        // Items stay in the frame between draws, so the list is emptied to hold just these two
        // texts each time.
        frame.ui.items.clear();
        frame.ui.AddText("777", still, 24.0f, glm::vec4(1.0f), TextAlign::Center);
        const float size = 40.0f + static_cast<float>(i);
        frame.ui.AddText("777", growing, size, glm::vec4(1.0f), TextAlign::Center);
        const Picture screen = Draw();
        rasterized += backend->LastStats().textsRasterized;
        const auto [minX, maxX] = InkColumns(screen, 300, 420);
        const auto [stillMin, stillMax] = InkColumns(screen, 700, 760);
        // The first frame sets the reference: the growing text at 40 and the still one at 24.
        // Later widths are judged against it, so at size 50 the growing text should be 1.25 times
        // as wide.
        if (i == 0) {
            firstWidth = maxX - minX;
            stillWidth = stillMax - stillMin;
        }
        EXPECT_NEAR(static_cast<float>(maxX - minX), static_cast<float>(firstWidth) * size / 40.0f,
                    3.0f)
            << "at size " << size;
        EXPECT_NEAR((minX + maxX) / 2, W / 2, 3) << "at size " << size;
        // No tolerance here: the still text has the same string, and any change in width would
        // mean it was drawn from the growing text's image.
        EXPECT_EQ(stillMax - stillMin, stillWidth) << "the still text at frame " << i;
    }
    // Both texts once at their first sizes, then a few steps instead of one a frame.
    EXPECT_GE(rasterized, 3);
    // The two first sizes leave at most four steps for the 14 size changes. Rasterizing at each
    // new size would count 16.
    EXPECT_LE(rasterized, 6);

    // Held still, the grown text comes back to its own size once, then to nothing new.
    int settling = 0;
    for (int i = 0; i < 40; ++i) {
        Draw();
        settling += backend->LastStats().textsRasterized;
    }
    // The last size, 54, is sharpened once within these 40 unchanged frames. Zero would leave the
    // text scaled for good, and more than one would mean repeated work.
    EXPECT_EQ(settling, 1);
    Draw();
    EXPECT_EQ(backend->LastStats().textsRasterized, 0);
}

TEST_F(SdlGlRenderTest, AWrappedTextThatFitsOnOneLineKeepsItsAlignment) {
    frame.cameras.push_back(LookingAhead());
    struct Case {
        TextAlign align;
        // Read only for the centred case; the -1 of the others is a filler.
        int expectedCentre;
    };
    const UiRect rect{40, 400, 460, 80};
    for (const Case& c :
         {Case{TextAlign::Left, -1}, Case{TextAlign::Center, 270}, Case{TextAlign::Right, -1}}) {
        frame.ui.items.clear();
        frame.ui.AddText("Wrapped", rect, 40.0f, glm::vec4(1.0f), c.align).wrap = true;
        const auto [minX, maxX] = InkColumns(Draw(), 400, 480);
        // InkColumns gives -1 when nothing was drawn, so the test stops before comparing positions
        // that do not exist. The rect runs from column 40 to 500, with its centre at 270.
        ASSERT_GE(minX, 0);
        if (c.align == TextAlign::Left) {
            EXPECT_NEAR(minX, 40, 6);
        } else if (c.align == TextAlign::Right) {
            EXPECT_NEAR(maxX, 500, 6);
        } else {
            EXPECT_NEAR((minX + maxX) / 2, c.expectedCentre, 4);
        }
    }
}

// The bands of rows in [y0, y1) that hold ink, as [first, last] rows.
std::vector<std::pair<int, int>> InkRows(const Picture& screen, int y0, int y1) {
    std::vector<std::pair<int, int>> bands;
    for (int y = y0; y < y1; ++y) {
        if (InkColumns(screen, y, y + 1).first < 0) continue;
        // A row directly below the last band extends it, and a blank row in between starts a new
        // one. Ink on rows 310, 311 and 330 gives [310, 311] and [330, 330].
        if (!bands.empty() && bands.back().second == y - 1) {
            bands.back().second = y;
        } else {
            bands.emplace_back(y, y);
        }
    }
    return bands;
}

TEST_F(SdlGlRenderTest, ATextWithLineBreaksAndNoWrapDrawsEachLineWholeAtItsOwnWidth) {
    frame.cameras.push_back(LookingAhead());
    const std::string top = "Saved to clipboard";
    const std::string bottom = "and pictures";
    const float topWidth = backend->MeasureText(top, 32.0f, true).x;
    const float bottomWidth = backend->MeasureText(bottom, 32.0f, true).x;
    // The two lines must differ clearly in width, or the check that each keeps its own width,
    // within 8 pixels, would prove little.
    ASSERT_GT(topWidth, bottomWidth + 40.0f);
    const UiRect rect{40, 300, 460, 300};
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        frame.ui.items.clear();
        UiText& text = frame.ui.AddText(top + "\n" + bottom, rect, 32.0f, glm::vec4(1.0f), align);
        text.bold = true;
        text.verticalAlign = TextVerticalAlign::Middle;
        const Picture screen = Draw();
        // Two lines, not a line a word.
        const auto bands = InkRows(screen, 300, 600);
        ASSERT_EQ(bands.size(), 2u) << "align " << static_cast<int>(align);
        // A row halfway between the two bands splits the picture, so each line's columns are
        // measured without the other's ink.
        const int gap = (bands[0].second + bands[1].first) / 2;
        const auto [topMin, topMax] = InkColumns(screen, 300, gap);
        const auto [bottomMin, bottomMax] = InkColumns(screen, gap, 600);
        EXPECT_NEAR(static_cast<float>(topMax - topMin), topWidth, 8.0f);
        EXPECT_NEAR(static_cast<float>(bottomMax - bottomMin), bottomWidth, 8.0f);
        if (align == TextAlign::Left) {
            EXPECT_NEAR(topMin, 40, 6);
            EXPECT_NEAR(bottomMin, 40, 6);
        } else if (align == TextAlign::Right) {
            EXPECT_NEAR(topMax, 500, 6);
            EXPECT_NEAR(bottomMax, 500, 6);
        } else {
            EXPECT_NEAR((topMin + topMax) / 2, 270, 4);
            EXPECT_NEAR((bottomMin + bottomMax) / 2, 270, 4);
        }
    }
}

TEST_F(SdlGlRenderTest, FogFadesFarBoxesIntoTheFogColour) {
    frame.light.ambientColor = glm::vec3(1.0f);
    frame.light.sunColor = glm::vec3(0.0f);
    frame.instances.push_back(Place(BoxModel("near", {1, 1, 1}, {1, 0, 0, 1}), {-1, -0.5f, 10}));
    frame.instances.push_back(Place(BoxModel("far", {40, 40, 40}, {1, 0, 0, 1}), {40, -20, 200}));
    CameraView camera = LookingAhead();
    // Fog runs from 20 to 100. The near box's front is at 9.5, before it starts, and the far box's
    // front is at 200 - 20 = 180, past its end, so one must be pure red and the other pure fog
    // colour.
    camera.fog = {true, {0.0f, 0.0f, 1.0f, 1.0f}, 20.0f, 100.0f};
    frame.cameras.push_back(camera);
    const Picture screen = Draw();
    const float t = std::tan(glm::radians(30.0f));
    const int nearX = static_cast<int>(W * (0.5f - 0.5f * 1.0f / 9.5f / (t * W / H)));
    // The far box is centred at x = 40 with its front at 180, which gives column 454; the near one
    // gives column 182.
    const int farX = static_cast<int>(W * (0.5f + 0.5f * 40.0f / 180.0f / (t * W / H)));
    EXPECT_TRUE(Near(At(screen, nearX, H / 2), {255, 0, 0}));
    EXPECT_TRUE(Near(At(screen, farX, H / 2), {0, 0, 255}));
}

TEST_F(SdlGlRenderTest, BlurSoftensAnEdgeAndLeavesFlatAreasAlone) {
    frame.light.ambientColor = glm::vec3(1.0f);
    frame.light.sunColor = glm::vec3(0.0f);
    // A white wall filling the left half of the view.
    frame.instances.push_back(
        Place(BoxModel("wall", {100, 100, 1}, glm::vec4(1.0f)), {-50, -50, 10}));
    CameraView camera = LookingAhead();
    frame.cameras.push_back(camera);
    const Picture sharp = Draw();
    // Changes the camera stored in the frame. The local one was copied in, so setting blur on that
    // would have no effect.
    frame.cameras[0].blur = true;
    const Picture blurred = Draw();
    // The wall spans x from -100 to 0, and x = 0 is the middle column. Two pixels to the right is
    // black when sharp and must be a grey when blurred, while 120 pixels either way is too far for
    // the edge to reach.
    const int edge = W / 2;
    EXPECT_TRUE(Near(At(sharp, edge + 2, H / 2), {0, 0, 0}));
    const int soft = Brightness(At(blurred, edge + 2, H / 2));
    EXPECT_GT(soft, 20);
    EXPECT_LT(soft, 235);
    EXPECT_TRUE(Near(At(blurred, edge + 120, H / 2), {0, 0, 0}));
    EXPECT_TRUE(Near(At(blurred, edge - 120, H / 2), {255, 255, 255}));
}

TEST_F(SdlGlRenderTest, TheStreetSceneIsAFewDrawCallsAndItsPngDecodesToTheScreen) {
    // Puts back the default light, because SetUp turned shadows off and this test counts them.
    frame.light = LightSettings{};
    examples::BuildStreetScene(frame, models, materials);
    const Picture screen = Draw();
    const RenderStats stats = backend->LastStats();
    EXPECT_GE(stats.boxesDrawn, 300);
    EXPECT_GT(stats.instancesCulled, 0);
    EXPECT_GT(stats.shadowsDrawn, 10);
    // Sky, flat ground, shadows, everything else: one draw each however many objects there are.
    EXPECT_LE(stats.drawCalls, 4);

    std::set<std::uint32_t> colours;
    for (int y = 0; y < H; y += 7) {
        for (int x = 0; x < W; x += 7) {
            const glm::u8vec3 c = At(screen, x, y);
            // Packs the three bytes into one number so the set can tell colours apart. More than
            // 30 of them rules out a blank or nearly flat picture.
            colours.insert(std::uint32_t(c.x) << 16 | std::uint32_t(c.y) << 8 | c.z);
        }
    }
    EXPECT_GT(colours.size(), 30u);

    // The player stands at viewport (0.5, 0.66) in a red shirt.
    bool sawShirt = false;
    for (int dy = -12; dy <= 12 && !sawShirt; ++dy) {
        for (int dx = -6; dx <= 6 && !sawShirt; ++dx) {
            // Viewport y counts from the bottom, so 0.66 is row 960 * 0.34 = 326. A small window
            // around it is searched, since the exact pixel may belong to another part of the
            // figure.
            const glm::u8vec3 c = At(screen, W / 2 + dx, static_cast<int>(H * 0.34f) + dy);
            sawShirt = c.x > 150 && c.y < 110 && c.z < 100;
        }
    }
    EXPECT_TRUE(sawShirt);

    const engine::testing::TempDir dir;
    const auto file = dir / "street.png";
    ASSERT_TRUE(screen.WritePng(file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // PNG loses nothing, so the whole picture must match exactly.
    EXPECT_EQ(SdlImageDecoder().Decode(bytes, file.string()), screen);
}

TEST_F(SdlGlRenderTest, ACameraIntoAMissingTargetIsSkippedWithAWarning) {
    Debug::Clear();
    CameraView camera;
    camera.target = 4242;
    frame.cameras.push_back(camera);
    frame.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    const Picture screen = Draw();
    // The skipped camera was the only one, so the screen shows just the clear colour.
    EXPECT_TRUE(Near(At(screen, 10, 10), {0, 0, 255}));
    EXPECT_TRUE(Debug::Contains("RENDER: a camera draws into target 4242"));
}

}  // namespace
