// What every render device promises about sizes, pictures, textures and targets, run against the
// null device and the OpenGL one offscreen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/desktop/SdlGlBackend.h"
#include "engine/backends/null/NullRenderDevice.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"
#include "tests/support/TestPictures.h"

namespace engine {
namespace {

using testing::Gradient;

// Puts a device without a real screen and an OpenGL one through the same calls and checks the
// sizes, ids and text measures they report, not the colours they draw. The fixture makes a device
// and a frame with one camera; tests add quads, cameras or targets to the frame, render it and
// read pictures back. Textures and targets follow one path: create, use in a rendered frame,
// release. Where no OpenGL context can be had, the tests for that device are skipped.
constexpr int W = 270;
constexpr int H = 480;

struct DeviceKind {
    const char* name;
    // A device with a screen of width x height pixels; null when this machine cannot have one.
    std::function<std::unique_ptr<RenderDevice>(int width, int height)> make;
};

// The backend is itself the device, so it is returned as one and the caller owns it.
std::unique_ptr<RenderDevice> OffscreenGl(int width, int height) {
    auto backend = std::make_unique<SdlGlBackend>();
    WindowOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    // Null is not a failure here: SetUp turns it into a skip.
    if (!backend->Open(options)) return nullptr;
    return backend;
}

const DeviceKind DEVICE_KINDS[] = {
    {"Null",
     [](int width, int height) {
         return std::make_unique<NullRenderDevice>(glm::ivec2(width, height));
     }},
    {"SdlGl", OffscreenGl},
};

class RenderDeviceContractTest : public ::testing::TestWithParam<DeviceKind> {
  protected:
    void SetUp() override {
        device = GetParam().make(W, H);
        // A skip in SetUp also keeps the test body from running, so the tests can use the device
        // without checking it.
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context here (needs SDL's offscreen driver)";
        // The frame only points at the fixture's tables, which live as long as the test does.
        frame.models = &models;
        frame.materials = &materials;
        CameraView camera;
        camera.position = {0.0f, 2.0f, -10.0f};
        // The tests count on this camera being at index 0.
        frame.cameras.push_back(camera);
    }

    std::unique_ptr<RenderDevice> device;
    MaterialTable materials;
    // Takes the address of the material table, so that table has to be declared before it.
    ModelLibrary models{&materials};
    RenderFrame frame;
};

TEST_P(RenderDeviceContractTest, TheScreenIsTheSizeAskedForAndReadsBackWhole) {
    EXPECT_EQ(device->ScreenSize(), glm::ivec2(W, H));
    frame.ui.AddQuad({10, 10, 50, 20}, {1.0f, 0.0f, 0.0f, 1.0f});
    device->Render(frame);
    const Picture screen = device->ReadScreen();
    EXPECT_EQ(screen.Width(), W);
    EXPECT_EQ(screen.Height(), H);
}

TEST_P(RenderDeviceContractTest, ACameraPictureIsOfTheSizeAskedFor) {
    // 64x48 comes back after other sizes, so a device that keeps a buffer from an earlier capture
    // must still get it right. The width of 31 matters for row padding: at three bytes a pixel a
    // row is 93 bytes, which OpenGL pads to 96 by default.
    const glm::ivec2 sizes[] = {{64, 48}, {W, H}, {31, 100}, {64, 48}};
    for (const glm::ivec2 size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        const Picture picture =
            device->RenderCameraToImage(frame, frame.cameras[0], size.x, size.y);
        EXPECT_EQ(picture.Width(), size.x);
        EXPECT_EQ(picture.Height(), size.y);
    }
    EXPECT_EQ(device->ScreenSize(), glm::ivec2(W, H)) << "a capture leaves the screen alone";
}

TEST_P(RenderDeviceContractTest, TexturesAreHandedOutReplacedAndReleased) {
    const TextureId first = device->UploadTexture(Gradient(4, 4, 4));
    const TextureId second = device->UploadTexture(Gradient(16, 2, 4));
    EXPECT_NE(first, NO_TEXTURE);
    EXPECT_NE(second, NO_TEXTURE);
    // Both textures are alive here, so their ids have to differ.
    EXPECT_NE(first, second);
    // The new picture is larger than the 4x4 one it replaces, so an update must cope with a change
    // of size under the same id.
    device->UpdateTexture(first, Gradient(8, 8, 4));
    // The quad holds just the id, so the texture must not be released before the frame is
    // rendered.
    frame.ui.AddQuad({0, 0, 40, 40}, glm::vec4(1.0f)).texture = first;
    frame.ui.AddQuad({40, 0, 40, 40}, glm::vec4(1.0f)).texture = second;
    device->Render(frame);
    device->ReleaseTexture(first);
    device->ReleaseTexture(second);
    const TextureId again = device->UploadTexture(Gradient(2, 2, 4));
    // The id may be one that was used before; it only has to be valid.
    EXPECT_NE(again, NO_TEXTURE);
    device->ReleaseTexture(again);
}

TEST_P(RenderDeviceContractTest, TargetsHoldPicturesOfTheirSizeUntilReleased) {
    const RenderTargetId small = device->CreateRenderTarget(64, 32);
    const RenderTargetId tall = device->CreateRenderTarget(20, 90);
    // Asserted because the reads and releases below would otherwise be aimed at the screen instead
    // of a target.
    ASSERT_NE(small, SCREEN_TARGET);
    ASSERT_NE(tall, SCREEN_TARGET);
    EXPECT_NE(small, tall);
    const TextureId smallTexture = device->RenderTargetTexture(small);
    const TextureId tallTexture = device->RenderTargetTexture(tall);
    EXPECT_NE(smallTexture, NO_TEXTURE);
    EXPECT_NE(tallTexture, NO_TEXTURE);
    EXPECT_NE(smallTexture, tallTexture);

    // A camera draws into the target and the UI shows the target on the screen.
    CameraView intoTarget = frame.cameras[0];
    // This is a copy, so camera 0 goes on drawing to the screen while the added one draws the same
    // view into the target.
    intoTarget.target = small;
    frame.cameras.push_back(intoTarget);
    frame.ui.AddQuad({0, 0, 64, 32}, glm::vec4(1.0f)).texture = smallTexture;
    device->Render(frame);
    const Picture picture = device->ReadRenderTarget(small);
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.Height(), 32);
    // Nothing has drawn into this target, yet it must already read back at its own size.
    EXPECT_EQ(device->ReadRenderTarget(tall).Width(), 20);
    EXPECT_EQ(device->ReadRenderTarget(tall).Height(), 90);

    device->ReleaseRenderTarget(small);
    // Reading a released target must give an empty picture, not old contents.
    EXPECT_TRUE(device->ReadRenderTarget(small).Empty());
    EXPECT_EQ(device->ReadRenderTarget(tall).Height(), 90) << "the other target stays";
    device->ReleaseRenderTarget(tall);
}

// The two devices may measure text differently, so apart from empty text only comparisons are
// made, with no fixed sizes.
TEST_P(RenderDeviceContractTest, LongerAndLargerTextMeasuresLarger) {
    const glm::vec2 word = device->MeasureText("ZOMBIE", 24.0f, false);
    EXPECT_GT(word.x, 0.0f);
    EXPECT_GT(word.y, 0.0f);
    EXPECT_GT(device->MeasureText("ZOMBIE ROAD", 24.0f, false).x, word.x);
    const glm::vec2 larger = device->MeasureText("ZOMBIE", 48.0f, false);
    EXPECT_GT(larger.x, word.x);
    EXPECT_GT(larger.y, word.y);
    // Asked again after size 48 was measured, so an answer that depends on the last size used
    // would show.
    EXPECT_EQ(device->MeasureText("ZOMBIE", 24.0f, false), word) << "the same text, the same size";
    // Only the width of empty text is fixed at zero; its height is left open.
    EXPECT_EQ(device->MeasureText("", 24.0f, false).x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, RenderDeviceContractTest, ::testing::ValuesIn(DEVICE_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
