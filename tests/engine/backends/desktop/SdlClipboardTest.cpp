// SDL's clipboard without SDL video: a warning and no text, never a crash.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/backends/desktop/SdlClipboard.h"

namespace engine {
namespace {

TEST(SdlClipboardTest, WithoutSdlVideoItFailsWithAShareWarning) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "something else keeps SDL video running";
    Debug::Clear();
    SdlClipboard clipboard;
    EXPECT_FALSE(clipboard.SetText("I ran 100 m"));
    EXPECT_TRUE(Debug::Contains("SHARE: the clipboard cannot be written"));
    Debug::Clear();
    EXPECT_EQ(clipboard.GetText(), "");
    EXPECT_TRUE(Debug::Contains("SHARE: the clipboard cannot be read"));
}

}  // namespace
}  // namespace engine
