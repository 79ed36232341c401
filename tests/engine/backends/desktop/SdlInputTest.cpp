// Window input: SDL events through the real event queue into the engine's input events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/desktop/SdlGlBackend.h"
#include "tests/support/SdlTestEvents.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::SdlTestEvents;

// One window serves all the tests, and SDL's event queue belongs to the whole process. Events, or
// a finger still held down, would therefore carry over into the next test, so each test has to
// take out what it put in.
class SdlInputTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        backend = std::make_unique<engine::SdlGlBackend>();
        engine::WindowOptions options;
        options.headless = true;
        if (!backend->Open(options)) backend.reset();
    }
    static void TearDownTestSuite() { backend.reset(); }
    void SetUp() override {
        if (!backend) GTEST_SKIP() << "no SDL offscreen window with OpenGL here";
        // Opening the window can queue events of its own. They are thrown away here so that each
        // test sees only what it pushes.
        Poll();  // whatever the window said about itself when it opened
    }
    // Collects what is waiting into a new list, so each call stands for one frame of input.
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        backend->PollEvents(events);
        return events;
    }

    static std::unique_ptr<engine::SdlGlBackend> backend;
};

std::unique_ptr<engine::SdlGlBackend> SdlInputTest::backend;

// "Back", "Quit" or the key of a key event, for comparing whole frames of events.
std::string Describe(const InputEvent& e) {
    if (e.type == InputEventType::Back) return "Back";
    if (e.type == InputEventType::Quit) return "Quit";
    if (e.type == InputEventType::Pause) return "Pause";
    // Pointer, resize and other events are named too instead of being passed over, so an
    // unexpected one makes the comparison fail.
    if (e.type != InputEventType::Key) return "other";
    using K = engine::KeyCode;
    const std::pair<K, const char*> names[] = {{K::Space, "Space"}, {K::Enter, "Enter"},
                                               {K::Tab, "Tab"},     {K::BackTab, "BackTab"},
                                               {K::Up, "Up"},       {K::Down, "Down"}};
    for (const auto& [key, name] : names) {
        if (key == e.key) return name;
    }
    return "another key";
}

TEST_F(SdlInputTest, KeysAndGamepadButtonsBecomeMenuKeysBackPauseOrNothing) {
    using K = SdlTestEvents::Key;
    using P = SdlTestEvents::PadButton;
    // One pushed input and the exact events it should give. The lambdas capture nothing, so they
    // fit a plain function pointer, and an empty list means the input must give no event at all.
    struct Case {
        const char* what;
        void (*push)();
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"space", [] { SdlTestEvents::PushKey(K::Space, true); }, {"Space"}},
        {"space held down", [] { SdlTestEvents::PushKey(K::Space, true, true); }, {}},
        {"space released", [] { SdlTestEvents::PushKey(K::Space, false); }, {}},
        {"enter", [] { SdlTestEvents::PushKey(K::Enter, true); }, {"Enter"}},
        {"tab", [] { SdlTestEvents::PushKey(K::Tab, true); }, {"Tab"}},
        {"shift-tab", [] { SdlTestEvents::PushKey(K::Tab, true, false, true); }, {"BackTab"}},
        {"arrow up", [] { SdlTestEvents::PushKey(K::Up, true); }, {"Up"}},
        {"escape", [] { SdlTestEvents::PushKey(K::Escape, true); }, {"Back"}},
        {"pause key", [] { SdlTestEvents::PushKey(K::Pause, true); }, {"Pause"}},
        {"another key", [] { SdlTestEvents::PushKey(K::Other, true); }, {}},
        {"F11 only switches fullscreen", [] { SdlTestEvents::PushKey(K::F11, true); }, {}},
        {"gamepad A is the space bar", [] { SdlTestEvents::PushPadButton(P::A); }, {"Space"}},
        {"gamepad d-pad is the arrows",
         [] { SdlTestEvents::PushPadButton(P::DpadDown); },
         {"Down"}},
        {"gamepad B", [] { SdlTestEvents::PushPadButton(P::B); }, {"Back"}},
        {"gamepad Start", [] { SdlTestEvents::PushPadButton(P::Start); }, {"Pause"}},
        {"gamepad X", [] { SdlTestEvents::PushPadButton(P::X); }, {}},
        {"window closed", [] { SdlTestEvents::PushQuit(); }, {"Quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is pushed and polled by itself, so its events cannot mix with those of the
        // next one.
        c.push();
        std::vector<std::string> seen;
        for (const InputEvent& e : Poll()) seen.push_back(Describe(e));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsThePointerInScreenPixels) {
    SdlTestEvents::PushMouseButton(10, 20, true);
    SdlTestEvents::PushMouseMotion(15, 25);
    SdlTestEvents::PushMouseButton(16, 26, false);
    SdlTestEvents::PushMouseButton(30, 30, true, false);       // right button
    SdlTestEvents::PushMouseButton(30, 30, true, true, true);  // SDL's copy of a touch
    const std::vector<InputEvent> events = Poll();
    // Five pushes give three events: the right button and the mouse copy of a touch are dropped.
    // Without the latter, one tap would count twice.
    ASSERT_EQ(events.size(), 3u);
    // Mouse positions arrive in window units and leave in screen pixels. On a screen with twice as
    // many pixels as window units, 10 would become 20.
    const glm::vec2 scale = glm::vec2(backend->ScreenSize()) / glm::vec2(backend->WindowSize());
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    EXPECT_FLOAT_EQ(events[0].x, 10.0f * scale.x);
    EXPECT_FLOAT_EQ(events[0].y, 20.0f * scale.y);
    EXPECT_EQ(events[1].type, InputEventType::PointerMove);
    EXPECT_EQ(events[2].type, InputEventType::PointerUp);
    EXPECT_FLOAT_EQ(events[2].x, 16.0f * scale.x);
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndOtherFingersAreIgnoredUntilItLifts) {
    using F = SdlTestEvents::Finger;
    // Finger positions are fractions of the window, so 0.5 across is half the screen's width in
    // pixels, with no window scale involved.
    SdlTestEvents::PushFinger(7, 0.5f, 0.25f, F::Down);
    SdlTestEvents::PushFinger(8, 0.9f, 0.9f, F::Down);
    SdlTestEvents::PushFinger(8, 0.8f, 0.8f, F::Move);
    SdlTestEvents::PushFinger(7, 0.6f, 0.25f, F::Move);
    SdlTestEvents::PushFinger(8, 0.8f, 0.8f, F::Up);
    // Lifting finger 7 frees the pointer. Finger 8 touched down while 7 was leading, so its down,
    // move and up before this give nothing.
    SdlTestEvents::PushFinger(7, 0.6f, 0.3f, F::Up);
    SdlTestEvents::PushFinger(8, 0.1f, 0.1f, F::Down);  // free again: now this finger leads
    const std::vector<InputEvent> events = Poll();
    // Seven pushes give four events: down, move and up of finger 7, then the new down of finger 8.
    ASSERT_EQ(events.size(), 4u);
    const glm::vec2 screen = glm::vec2(backend->ScreenSize());
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    EXPECT_FLOAT_EQ(events[0].x, 0.5f * screen.x);
    EXPECT_FLOAT_EQ(events[0].y, 0.25f * screen.y);
    EXPECT_EQ(events[1].type, InputEventType::PointerMove);
    EXPECT_FLOAT_EQ(events[1].x, 0.6f * screen.x);
    EXPECT_EQ(events[2].type, InputEventType::PointerUp);
    EXPECT_EQ(events[3].type, InputEventType::PointerDown);
    EXPECT_FLOAT_EQ(events[3].x, 0.1f * screen.x);
    // Finger 8 still leads at this point. It is lifted and the event taken out, or the shared
    // backend would ignore the first finger of a later test.
    SdlTestEvents::PushFinger(8, 0.1f, 0.1f, F::Up);
    Poll();
}

TEST_F(SdlInputTest, WindowChangesBecomePauseResumeAndResize) {
    using C = SdlTestEvents::WindowChange;
    using T = InputEventType;
    SdlTestEvents::PushWindow(C::FocusLost);
    SdlTestEvents::PushWindow(C::FocusGained);
    SdlTestEvents::PushWindow(C::Restored);  // from maximized: not a resume
    // The same Restored change means different things depending on what came before. Only the one
    // that follows Minimized counts as a resume.
    SdlTestEvents::PushWindow(C::Minimized);
    SdlTestEvents::PushWindow(C::Restored);
    SdlTestEvents::PushWindow(C::Maximized);
    SdlTestEvents::PushWindow(C::SizeChanged);
    const std::vector<InputEvent> events = Poll();
    std::vector<T> types;
    for (const InputEvent& e : events) types.push_back(e.type);
    // Seven changes give five events, in the order they were pushed. The first Restored and
    // Maximized leave no trace.
    EXPECT_EQ(types, (std::vector<T>{T::FocusLost, T::FocusGained, T::Minimized, T::Restored,
                                     T::Resized}));
    // Calling back() on an empty list is undefined, so the test stops here if nothing came.
    ASSERT_FALSE(events.empty());
    // The resize event carries the size in screen pixels, the same measure the pointer positions
    // use, and not the window's own units.
    EXPECT_EQ(events.back().width, backend->ScreenSize().x);
    EXPECT_EQ(events.back().height, backend->ScreenSize().y);
}

}  // namespace
