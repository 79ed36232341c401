// The desktop share target's files: named by the time, never over another file, and a folder
// that cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/backends/desktop/DesktopShareTarget.h"
#include "engine/backends/null/RecordingClipboard.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Shares a small picture into a temporary folder and checks the file names, the log lines and the
// clipboard. The fixture gives each test its own folder and a recording clipboard, and clears the
// log beforehand so that a message found there belongs to that test. Text and picture are checked
// apart, because the text must reach the clipboard even when saving the picture fails.
class DesktopShareTargetTest : public ::testing::Test {
  protected:
    void SetUp() override { Debug::Clear(); }

    testing::TempDir dir;
    RecordingClipboard clipboard;
    Picture picture{4, 3, 3};
};

TEST_F(DesktopShareTargetTest, PicturesAreNamedByTheTimeAndATakenNameIsNeverOverwritten) {
    const fs::path folder = dir / "Pictures" / "Undead Avenue";
    // The fixed stamp makes both pictures want the same name, as two shares within one second
    // would.
    DesktopShareTarget target(clipboard, folder, [] { return std::string("2026-12-26_04-13-49"); });
    EXPECT_TRUE(target.ShareText("no picture"));
    EXPECT_FALSE(fs::exists(folder)) << "the folder is made for the first picture";

    ASSERT_TRUE(target.Share("one", picture));
    EXPECT_EQ(target.LastPictureFile(), folder / "2026-12-26_04-13-49.png");
    // Takes the first alternative name, so the second picture has to move on to -3.
    std::ofstream(folder / "2026-12-26_04-13-49-2.png") << "not ours";
    ASSERT_TRUE(target.Share("two", picture));
    EXPECT_EQ(target.LastPictureFile(), folder / "2026-12-26_04-13-49-3.png");
    EXPECT_EQ(testsupport::ReadAll(folder / "2026-12-26_04-13-49-2.png"), "not ours");
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(testsupport::ReadAll(folder / "2026-12-26_04-13-49.png").substr(1, 3), "PNG");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 3u) << "nothing left over from writing";
    EXPECT_TRUE(Debug::Contains("SHARE: picture saved to"));
    EXPECT_EQ(clipboard.Written(), (std::vector<std::string>{"no picture", "one", "two"}));
}

TEST(DesktopShareTargetNames, TheStampIsTheLocalDateAndTime) {
    const std::string stamp = DesktopShareTarget::LocalTimeStamp();
    ASSERT_EQ(stamp.size(), 19u) << stamp;
    EXPECT_EQ(stamp[4], '-');
    EXPECT_EQ(stamp[10], '_');
    EXPECT_EQ(stamp[13], '-');
}

TEST_F(DesktopShareTargetTest, AFolderThatCannotBeMadeFailsButTheTextStillGoesOut) {
    // A plain file at that path keeps the directory from being created.
    std::ofstream(dir / "shares") << "a file where the folder should be";
    DesktopShareTarget target(clipboard, dir / "shares");
    EXPECT_FALSE(target.Share("my run", picture));
    EXPECT_TRUE(Debug::Contains("SHARE: the picture cannot be saved"));
    EXPECT_TRUE(target.LastPictureFile().empty());
    EXPECT_EQ(clipboard.GetText(), "my run");
}

}  // namespace
}  // namespace engine
