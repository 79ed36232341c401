// What every share target promises, run against the recording one and the desktop one (the
// clipboard through SDL on the offscreen video driver, pictures into a scratch folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/desktop/DesktopShareTarget.h"
#include "engine/backends/desktop/SdlClipboard.h"
#include "engine/backends/desktop/SdlImageDecoder.h"
#include "engine/backends/null/RecordingShareTarget.h"
#include "tests/support/SdlVideoScope.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPictures.h"

namespace engine {
namespace {

using testing::Gradient;

// A share target with a way to see what the last share handed on.
class ShareRig {
  public:
    // The rigs are owned and deleted through pointers to this base, so the destructor has to be
    // virtual.
    virtual ~ShareRig() = default;
    virtual ShareTarget& Target() = 0;
    virtual std::string SharedText() = 0;
    // Empty when the last share handed on no picture.
    virtual Picture SharedPicture() = 0;
};

class RecordingRig final : public ShareRig {
  public:
    ShareTarget& Target() override { return _target; }
    // back() needs at least one recorded share, so a test must share something before it reads the
    // text or the picture.
    std::string SharedText() override { return _target.SharedItems().back().text; }
    Picture SharedPicture() override { return _target.SharedItems().back().picture; }

  private:
    RecordingShareTarget _target;
};

class DesktopRig final : public ShareRig {
  public:
    ShareTarget& Target() override { return _target; }
    std::string SharedText() override { return _clipboard.GetText(); }
    Picture SharedPicture() override {
        // An empty path means the last share wrote no picture, which is reported as an empty
        // Picture without touching the disk.
        if (_target.LastPictureFile().empty()) return {};
        std::ifstream in(_target.LastPictureFile(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        // Decoding the written file again lets the test compare pixels, so a loss while encoding
        // or writing would show.
        return SdlImageDecoder().Decode(bytes, _target.LastPictureFile().string());
    }

  private:
    // The target's initialiser uses the folder and the clipboard, so both must be declared above
    // it; they also outlive it.
    testing::TempDir _dir;
    SdlClipboard _clipboard;
    DesktopShareTarget _target{_clipboard, _dir / "shares"};
};

struct ShareKind {
    const char* name;
    // Set for a rig that needs SDL video running before it is built; SetUp reads it.
    bool needsVideo;
    std::function<std::unique_ptr<ShareRig>()> make;
};

const ShareKind SHARE_KINDS[] = {
    {"Recording", false, [] { return std::make_unique<RecordingRig>(); }},
    {"Desktop", true, [] { return std::make_unique<DesktopRig>(); }},
};

class ShareTargetContractTest : public ::testing::TestWithParam<ShareKind> {
  protected:
    // Video starts first and the rig is made after it. If video cannot start, the skip returns
    // before a rig exists and the test body does not run, so no test meets the null rig.
    void SetUp() override {
        if (GetParam().needsVideo) {
            video = std::make_unique<SdlVideoScope>();
            if (!video->Started()) GTEST_SKIP() << "no SDL video here: " << video->Error();
        }
        rig = GetParam().make();
    }

    // Declared before the rig so that it is destroyed after it: the desktop rig's clipboard goes
    // while SDL video is still up.
    std::unique_ptr<SdlVideoScope> video;
    std::unique_ptr<ShareRig> rig;
    // Contains a line break, so a target that cut or joined lines would fail the comparison.
    const std::string message =
        "I ran 2417 m down Undead Avenue and ran over 38 zombies!\n"
        "https://example.com/undead-avenue";
};

TEST_P(ShareTargetContractTest, TextAloneIsHandedOnUnchanged) {
    EXPECT_TRUE(rig->Target().ShareText(message));
    EXPECT_EQ(rig->SharedText(), message);
    EXPECT_TRUE(rig->SharedPicture().Empty());
}

TEST_P(ShareTargetContractTest, APictureIsHandedOnPixelForPixelWithItsText) {
    // Three and four channels go through the same rig, so the second share must also replace the
    // first. The sides, 9 and 6, differ so that swapping them would be noticed.
    for (const int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const Picture picture = Gradient(9, 6, channels);
        EXPECT_TRUE(rig->Target().Share(message, picture));
        EXPECT_EQ(rig->SharedText(), message);
        EXPECT_EQ(rig->SharedPicture(), picture);
    }
}

TEST_P(ShareTargetContractTest, AShareWithoutAPictureCarriesNoneFromAnEarlierOne) {
    // An ASSERT, since without a first picture there would be nothing to carry over and the checks
    // below would prove nothing.
    ASSERT_TRUE(rig->Target().Share("with a picture", Gradient(4, 4, 3)));
    // An empty Picture passed to Share must act like sharing text alone.
    EXPECT_TRUE(rig->Target().Share("without", Picture{}));
    EXPECT_EQ(rig->SharedText(), "without");
    EXPECT_TRUE(rig->SharedPicture().Empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, ShareTargetContractTest, ::testing::ValuesIn(SHARE_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
