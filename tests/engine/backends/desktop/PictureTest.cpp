// Pictures: PNG files that decode to what was written, failing writes, flipping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/backends/desktop/SdlImageDecoder.h"
#include "engine/render/Picture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPictures.h"

namespace {

using engine::Debug;
using engine::Picture;
using engine::testing::Gradient;

TEST(ImageTest, WritePngMakesAFileThatDecodesToTheSamePicture) {
    const engine::testing::TempDir dir;
    const auto file = dir / "write.png";
    const Picture original = Gradient(6, 3, 3);
    ASSERT_TRUE(original.WritePng(file));
    std::ifstream in(file, std::ios::binary);
    // The file is opened in binary mode so no byte is translated on the way in. The empty braces
    // stand for the end-of-stream iterator, so the vector takes the whole file.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::SdlImageDecoder decoder;
    EXPECT_EQ(decoder.Decode(bytes, file.string()), original);
}

TEST(ImageTest, WritingAnEmptyPictureOrIntoAMissingFolderFailsWithAWarning) {
    // The log is shared, so it is emptied first. Otherwise a warning left by an earlier test could
    // satisfy the check below.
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
    // With three rows, row 0 is compared with old row 2, row 1 with itself and row 2 with old row
    // 0.
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(img.GetPixel(1, y), before.GetPixel(1, 2 - y));
    }
}

}  // namespace
