// Pictures: PNG encoding, decoding through SDL2_image, and refusing bytes that are no picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/backends/desktop/SdlImageDecoder.h"
#include "engine/render/Picture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Debug;
using engine::Picture;

Picture Gradient(int w, int h, int channels) {
    Picture img(w, h, channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            img.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                 static_cast<std::uint8_t>(200 - x * 10), static_cast<std::uint8_t>(255 - y * 50)});
        }
    }
    return img;
}

TEST(ImageTest, PngRoundTripsThroughTheDecoderForRgbAndRgba) {
    engine::SdlImageDecoder decoder;
    for (int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const Picture original = Gradient(5, 4, channels);
        const std::vector<std::uint8_t> png = original.EncodePng();
        ASSERT_GT(png.size(), 8u);
        const Picture decoded = decoder.Decode(png, "memory");
        EXPECT_EQ(decoded, original);
    }
}

TEST(ImageTest, WritePngMakesAFileThatDecodesToTheSamePicture) {
    const engine::testing::TempDir dir;
    const auto file = dir / "write.png";
    const Picture original = Gradient(6, 3, 3);
    ASSERT_TRUE(original.WritePng(file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::SdlImageDecoder decoder;
    EXPECT_EQ(decoder.Decode(bytes, file.string()), original);
}

TEST(ImageTest, BytesThatAreNoPictureGiveAnEmptyPictureAndAWarning) {
    engine::SdlImageDecoder decoder;
    std::vector<std::uint8_t> truncated = Gradient(16, 16, 3).EncodePng();
    truncated.resize(truncated.size() / 2);
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    const std::vector<std::uint8_t> text = {'h', 't', 'm', 'l', '>', '<'};
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"nothing", {}}, {"half a PNG", truncated}, {"a GIF", gif}, {"text", text}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::Clear();
        EXPECT_TRUE(decoder.Decode(c.bytes, "board/icon.png").Empty());
        EXPECT_TRUE(Debug::Contains("IMAGE: board/icon.png"));
    }
}

TEST(ImageTest, WritingAnEmptyPictureOrIntoAMissingFolderFailsWithAWarning) {
    Debug::Clear();
    const engine::testing::TempDir dir;
    EXPECT_FALSE(Picture().WritePng(dir / "empty.png"));
    EXPECT_FALSE(Gradient(2, 2, 3).WritePng("/nonexistent-folder/x.png"));
    EXPECT_TRUE(Debug::Contains("IMAGE: /nonexistent-folder/x.png"));
}

TEST(ImageTest, FlipVerticallySwapsRowsAndKeepsAMiddleRow) {
    Picture img = Gradient(2, 3, 3);
    const Picture before = img;
    img.FlipVertically();
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(img.GetPixel(1, y), before.GetPixel(1, 2 - y));
    }
}

}  // namespace
