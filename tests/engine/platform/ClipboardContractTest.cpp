// What every clipboard promises, run against the recording one and SDL's on the offscreen video
// driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/backends/desktop/SdlClipboard.h"
#include "engine/backends/null/RecordingClipboard.h"
#include "tests/support/SdlVideoScope.h"

namespace engine {
namespace {

struct ClipboardKind {
    const char* name;
    // True makes SetUp start a video scope before the factory runs, and skip the test when that
    // scope does not start.
    bool needsVideo;
    std::function<std::unique_ptr<Clipboard>()> make;
};

const ClipboardKind CLIPBOARD_KINDS[] = {
    {"Recording", false, [] { return std::make_unique<RecordingClipboard>(); }},
    {"Sdl", true, [] { return std::make_unique<SdlClipboard>(); }},
};

class ClipboardContractTest : public ::testing::TestWithParam<ClipboardKind> {
  protected:
    void SetUp() override {
        if (GetParam().needsVideo) {
            video = std::make_unique<SdlVideoScope>();
            if (!video->Started()) GTEST_SKIP() << "no SDL video here: " << video->Error();
        }
        clipboard = GetParam().make();
    }

    // Declared before the clipboard so that it is destroyed after it: members go in reverse order,
    // and the SDL clipboard needs the video driver while it lives.
    std::unique_ptr<SdlVideoScope> video;
    std::unique_ptr<Clipboard> clipboard;
};

TEST_P(ClipboardContractTest, TheTextSetIsTheTextGotBack) {
    // The texts cover multi-byte characters, mixed line endings that must come back unchanged, and
    // 20000 characters to rule out a short fixed limit. The empty text comes last, after a
    // non-empty one, so reading it back shows that it replaced the old text.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"words", "I ran 1234 m down Undead Avenue!"},
        {"UTF-8", "Zombies überrollt: 12 \xF0\x9F\xA7\x9F, 5 \xE2\x82\xAC"},
        {"line breaks", "line one\nline two\r\nline three\n"},
        {"a link", "https://example.com/game?ref=share&lang=en"},
        {"long", std::string(20000, 'z')},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(clipboard->SetText(c.text));
        EXPECT_EQ(clipboard->GetText(), c.text);
    }
}

TEST_P(ClipboardContractTest, TheLastTextSetWins) {
    ASSERT_TRUE(clipboard->SetText("first"));
    ASSERT_TRUE(clipboard->SetText("second"));
    EXPECT_EQ(clipboard->GetText(), "second");
    // The second read would fail on a clipboard that hands its text out once and then forgets it.
    EXPECT_EQ(clipboard->GetText(), "second") << "reading leaves the text there";
}

INSTANTIATE_TEST_SUITE_P(Clipboards, ClipboardContractTest, ::testing::ValuesIn(CLIPBOARD_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
