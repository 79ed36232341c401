// The null render device: the frame it keeps, blank pictures of the right size, textures and
// targets it hands out and takes back, and text measured the same every time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/backends/null/NullRenderDevice.h"

namespace engine {
namespace {

// Checks a render device that draws nothing but keeps account as a drawing one would: it copies
// the last frame and counts its contents, gives black pictures of the size asked for, and tracks
// textures and render targets by id. AllBlack serves the picture tests by looking at each byte of
// each row; it is also true of a picture with no bytes, so the tests check width and height beside
// it.
bool AllBlack(const Picture& picture) {
    const std::uint8_t* data = picture.Data();
    const size_t bytes = picture.RowBytes() * static_cast<size_t>(picture.Height());
    return std::all_of(data, data + bytes, [](std::uint8_t b) { return b == 0; });
}

TEST(NullRenderDeviceTest, KeepsTheLastFrameAndCountsWhatIsInIt) {
    NullRenderDevice device;
    RenderFrame frame;
    frame.cameras.resize(2);
    frame.instances.resize(3);
    frame.ui.AddQuad({0, 0, 10, 10}, glm::vec4(1.0f));
    frame.ui.AddText("SCORE", {0, 0, 100, 20}, 24.0f, glm::vec4(1.0f));
    device.Render(frame);

    // The same frame is used again with less in it, so the 3 instances and 2 UI items of the first
    // render must not linger in the counts.
    frame.Clear();
    frame.cameras.resize(1);
    device.Render(frame);
    frame.cameras.clear();  // the device keeps its own copy

    EXPECT_EQ(device.FramesRendered(), 2);
    EXPECT_EQ(device.LastFrame().cameras.size(), 1u);
    EXPECT_TRUE(device.LastFrame().instances.empty());
    const RenderStats stats = device.LastStats();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.instancesDrawn, 0);
    EXPECT_EQ(stats.uiItems, 0);
    EXPECT_EQ(stats.drawCalls, 0);
}

TEST(NullRenderDeviceTest, PicturesAreBlackAtTheSizeADrawingDeviceWouldGive) {
    NullRenderDevice device;
    EXPECT_EQ(device.ScreenSize(), glm::ivec2(540, 960));
    device.SetScreenSize({1280, 720});
    const Picture screen = device.ReadScreen();
    EXPECT_EQ(screen.Width(), 1280);
    EXPECT_EQ(screen.Height(), 720);
    EXPECT_TRUE(AllBlack(screen));

    const Picture shot = device.RenderCameraToImage(RenderFrame{}, CameraView{}, 64, 32);
    EXPECT_EQ(shot.Width(), 64);
    EXPECT_EQ(shot.Height(), 32);
    EXPECT_TRUE(AllBlack(shot));
    // A side of zero gives an empty picture, not one with rows of no width.
    EXPECT_TRUE(device.RenderCameraToImage(RenderFrame{}, CameraView{}, 0, 32).Empty());

    const RenderTargetId target = device.CreateRenderTarget(200, 100);
    const Picture read = device.ReadRenderTarget(target);
    EXPECT_EQ(read.Width(), 200);
    EXPECT_EQ(read.Height(), 100);
    EXPECT_TRUE(AllBlack(read));
}

TEST(NullRenderDeviceTest, TexturesAndTargetsAreHandedOutAndTakenBack) {
    Debug::Clear();
    NullRenderDevice device;
    const TextureId a = device.UploadTexture(Picture(4, 4));
    const TextureId b = device.UploadTexture(Picture(8, 2, 4));
    EXPECT_NE(a, NO_TEXTURE);
    EXPECT_NE(b, NO_TEXTURE);
    EXPECT_NE(a, b);
    EXPECT_EQ(device.UploadTexture(Picture{}), NO_TEXTURE);
    // An update may change the size: the 4 x 4 texture becomes 16 x 16 under the same id.
    device.UpdateTexture(a, Picture(16, 16));
    EXPECT_EQ(device.TextureSize(a), glm::ivec2(16, 16));

    const RenderTargetId first = device.CreateRenderTarget(32, 32);
    const RenderTargetId second = device.CreateRenderTarget(64, 64);
    EXPECT_NE(first, second);
    EXPECT_NE(first, SCREEN_TARGET);
    // SCREEN_TARGET is also the answer when a target cannot be made, so a real target's id must
    // differ from it.
    EXPECT_EQ(device.CreateRenderTarget(0, 64), SCREEN_TARGET);
    const TextureId shown = device.RenderTargetTexture(second);
    EXPECT_NE(shown, NO_TEXTURE);
    EXPECT_EQ(device.TextureSize(shown), glm::ivec2(64, 64));
    EXPECT_EQ(device.TextureCount(), 4u);  // two uploads and each target's own

    device.ReleaseTexture(a);
    device.ReleaseRenderTarget(second);
    // Of the four, a is gone and so is the texture owned by the second target, which leaves b and
    // the first target's own.
    EXPECT_EQ(device.TextureCount(), 2u);
    EXPECT_EQ(device.RenderTargetCount(), 1u);
    EXPECT_EQ(device.RenderTargetTexture(second), NO_TEXTURE);
    EXPECT_EQ(device.RenderTargetSize(first), glm::ivec2(32, 32));
    // Nothing so far has logged, not even asking for a released target's texture, so the lines
    // found below come from the calls just before them.
    EXPECT_FALSE(Debug::Contains("RENDER:"));

    EXPECT_TRUE(device.ReadRenderTarget(second).Empty());
    EXPECT_TRUE(Debug::Contains("RENDER: target"));
    device.UpdateTexture(a, Picture(2, 2));
    EXPECT_TRUE(Debug::Contains("RENDER: texture"));
    // Updating a released id does not bring it back: its size stays zero.
    EXPECT_EQ(device.TextureSize(a), glm::ivec2(0, 0));
}

TEST(NullRenderDeviceTest, TextIsMeasuredByItsCharacters) {
    NullRenderDevice device;
    const glm::vec2 score = device.MeasureText("SCORE", 20.0f, false);
    // Each character is half the text size wide and a line is 1.2 times it high: 5 * 10 = 50 and
    // 20 * 1.2 = 24.
    EXPECT_EQ(score, glm::vec2(50.0f, 24.0f));
    EXPECT_EQ(device.MeasureText("SCORE", 20.0f, false), score);
    EXPECT_GT(device.MeasureText("SCORE", 20.0f, true).x, score.x);
    EXPECT_GT(device.MeasureText("SCORE 10", 20.0f, false).x, score.x);
    // Two characters, four bytes: a name with accents is as wide as its letters.
    EXPECT_EQ(device.MeasureText("\xC3\xA9\xC3\xA8", 20.0f, false).x, 20.0f);
    // Empty text has no height either, rather than one line's 24.
    EXPECT_EQ(device.MeasureText("", 20.0f, false), glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
