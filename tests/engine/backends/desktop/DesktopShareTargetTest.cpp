// The desktop share target's files: numbered past what the folder holds, and a folder that
// cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/backends/desktop/DesktopShareTarget.h"
#include "engine/backends/null/RecordingClipboard.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DesktopShareTargetTest : public ::testing::Test {
  protected:
    void SetUp() override { Debug::Clear(); }

    testing::TempDir dir;
    RecordingClipboard clipboard;
    Picture picture{4, 3, 3};
};

TEST_F(DesktopShareTargetTest, PicturesAreNumberedPastTheHighestAlreadyThere) {
    const fs::path folder = dir / "data" / "shares";
    DesktopShareTarget target(clipboard, folder);
    EXPECT_TRUE(target.ShareText("no picture"));
    EXPECT_FALSE(fs::exists(folder)) << "the folder is made for the first picture";

    ASSERT_TRUE(target.Share("one", picture));
    EXPECT_EQ(target.LastPictureFile(), folder / "share-1.png");
    for (const char* name : {"share-7.png", "share-x.png", "share-12.txt", "holiday.png"}) {
        std::ofstream(folder / name) << "not ours";
    }
    ASSERT_TRUE(target.Share("two", picture));
    EXPECT_EQ(target.LastPictureFile(), folder / "share-8.png");
    EXPECT_TRUE(fs::exists(folder / "share-1.png")) << "earlier shares are kept";
    EXPECT_TRUE(Debug::Contains("SHARE: picture saved to"));
    EXPECT_EQ(clipboard.Written(), (std::vector<std::string>{"no picture", "one", "two"}));
}

TEST_F(DesktopShareTargetTest, AFolderThatCannotBeMadeFailsButTheTextStillGoesOut) {
    std::ofstream(dir / "shares") << "a file where the folder should be";
    DesktopShareTarget target(clipboard, dir / "shares");
    EXPECT_FALSE(target.Share("my run", picture));
    EXPECT_TRUE(Debug::Contains("SHARE: the picture cannot be saved"));
    EXPECT_TRUE(target.LastPictureFile().empty());
    EXPECT_EQ(clipboard.GetText(), "my run");
}

}  // namespace
}  // namespace engine
