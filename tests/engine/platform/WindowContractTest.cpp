// What every window promises to the runners, run against the SDL window offscreen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/desktop/SdlGlBackend.h"
#include "engine/platform/Window.h"
#include "tests/support/SdlTestEvents.h"

namespace engine {
namespace {

// Runs the window tests against each factory in the kind table, at present only the SDL window
// with OpenGL. The fixture opens a headless 270 x 480 window and empties its event queue before
// each test, skipping the test where no such window can be had. Tests then drive the window
// through the Window interface and feed it input by pushing SDL events, which its own polling has
// to translate.
struct WindowKind {
    const char* name;
    std::function<std::unique_ptr<Window>()> make;
};

const WindowKind WINDOW_KINDS[] = {
    {"SdlGl", [] { return std::make_unique<SdlGlBackend>(); }},
};

WindowOptions Headless(int width, int height) {
    WindowOptions options;
    options.title = "contract";
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
}

class WindowContractTest : public ::testing::TestWithParam<WindowKind> {
  protected:
    void SetUp() override {
        // When opening fails the skip returns from SetUp and the test body does not run, so tests
        // may rely on an open window.
        if (!window->Open(Headless(270, 480)))
            GTEST_SKIP() << "no offscreen window with OpenGL 3.3 here";
        // Without this, events from opening would turn up in the first poll of a test, and the
        // check that nothing has arrived would fail.
        Poll();  // what the window said about itself when it opened
    }
    // Starts from an empty list on each call, so the result holds only what arrived since the last
    // poll.
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        window->PollEvents(events);
        return events;
    }

    std::unique_ptr<Window> window = GetParam().make();
};

TEST_P(WindowContractTest, AHeadlessWindowIsTheSizeAskedForAndCanBeOpenedAgain) {
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->ScreenSize(), glm::ivec2(270, 480));
    window->Present();
    // Opened again without a Close in between; the new size must replace the old one.
    ASSERT_TRUE(window->Open(Headless(200, 300)));
    EXPECT_EQ(window->ScreenSize(), glm::ivec2(200, 300));
}

TEST_P(WindowContractTest, PollEventsAppendsWhatArrivedInOrderAndNeverWaits) {
    EXPECT_TRUE(Poll().empty()) << "nothing arrived";
    SdlTestEvents::PushKey(SdlTestEvents::Key::Space, true);
    // Escape must arrive as Back and not as Key, unlike the space bar above.
    SdlTestEvents::PushKey(SdlTestEvents::Key::Escape, true);
    SdlTestEvents::PushQuit();
    // The list already holds one entry, which must still be first afterwards: PollEvents adds to
    // the list and does not clear it.
    std::vector<InputEvent> events(1);
    events[0].type = InputEventType::Resized;
    window->PollEvents(events);
    std::vector<InputEventType> types;
    for (const InputEvent& e : events) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<InputEventType>{InputEventType::Resized, InputEventType::Key,
                                                  InputEventType::Back, InputEventType::Quit}));
    EXPECT_TRUE(Poll().empty()) << "each event is handed on once";
}

TEST_P(WindowContractTest, AHeadlessWindowNeverGoesFullscreen) {
    EXPECT_FALSE(window->IsFullscreen());
    window->ToggleFullscreen();
    EXPECT_FALSE(window->IsFullscreen());
    // The size is checked too, since a toggle that resized the window but reported no fullscreen
    // would otherwise pass.
    EXPECT_EQ(window->ScreenSize(), glm::ivec2(270, 480));
}

TEST_P(WindowContractTest, AClosedWindowDoesNothing) {
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(window->ScreenSize(), glm::ivec2(0, 0));
    // The event is pushed after Close, and a closed window must not hand it on.
    SdlTestEvents::PushQuit();
    EXPECT_TRUE(Poll().empty());
    // Nothing is measured for this call; it only has to return without a window to draw to.
    window->Present();
    window->ToggleFullscreen();
    EXPECT_FALSE(window->IsFullscreen());
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowContractTest, ::testing::ValuesIn(WINDOW_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
