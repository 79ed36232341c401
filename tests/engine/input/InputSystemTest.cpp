// The pointer's edges frame by frame, steering against the UI, and the window's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "tests/engine/input/InputFixture.h"

namespace engine {
namespace {

using enginetest::Pointer;
using enginetest::Simple;
using Type = InputEventType;

// Pushes pointer, key and window events into the input system, runs a frame, and reads what the
// static Input, Screen and Application functions report. Events wait until the next frame takes
// them all in, so the order is push, frame, read. Edges such as "down" last one frame, while the
// held state and the position carry on. A UI system, a pointer listener or a key listener can take
// a press; that stops it from steering, but the button or key itself still reads as down.
class InputSystemTest : public enginetest::InputTest {};

// What the facade reports in one frame: Down, held, Up.
std::string Edges() {
    // The three places are fixed, so "D-U" reads as pressed and released within the frame and no
    // longer held at its end.
    return std::string(Input::GetMouseButtonDown(0) ? "D" : "-") +
           (Input::GetMouseButton(0) ? "H" : "-") + (Input::GetMouseButtonUp(0) ? "U" : "-");
}

TEST(InputEdgesTest, PointerEdgesHoldForExactlyTheFrameTheyHappenIn) {
    const InputEvent down = Pointer(Type::PointerDown, 10, 10);
    const InputEvent move = Pointer(Type::PointerMove, 20, 10);
    const InputEvent up = Pointer(Type::PointerUp, 30, 10);
    struct Case {
        const char* what;
        std::vector<std::vector<InputEvent>> frames;  // events before each frame
        // Needs one entry for each entry in frames, as both are read with the same index.
        std::vector<std::string> expected;            // Edges() after each frame
    };
    // Edges add up over a frame while the held state is the last one reached. Down, up, down
    // therefore gives "DHU": the second press cannot be told from the first. Losing focus counts
    // as the release, so the real up that follows finds nothing held and reports nothing.
    const Case cases[] = {
        {"press, hold, release",
         {{down}, {}, {move}, {up}, {}},
         {"DH-", "-H-", "-H-", "--U", "---"}},
        {"press and release in one frame", {{down, up}, {}}, {"D-U", "---"}},
        {"two presses in one frame are one", {{down, up, down}, {up}}, {"DHU", "--U"}},
        {"release without a press", {{up}, {}}, {"---", "---"}},
        {"a second down while held is no new press", {{down}, {down}, {up}}, {"DH-", "-H-", "--U"}},
        {"losing focus ends the press",
         {{down}, {Simple(Type::FocusLost)}, {up}},
         {"DH-", "--U", "---"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Locals are destroyed in reverse order, so the engine declared after this one goes first.
        InputSystem input;  // fresh for each row, and outliving its engine
        Engine engine;
        input.Install(engine);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            for (const InputEvent& e : c.frames[f]) input.Push(e);
            engine.Frame(1.0 / 60.0);
            EXPECT_EQ(Edges(), c.expected[f]) << "frame " << f + 1;
        }
    }
}

TEST_F(InputSystemTest, MousePositionCountsRowsFromTheBottom) {
    Push({Pointer(Type::PointerDown, 100.0f, 60.0f)});
    Frames(1);
    // The screen is 960 rows high here, and 960 - 60 = 900.
    EXPECT_EQ(Input::mousePosition(), Vector3(100.0f, 900.0f, 0.0f));

    // The last position of the frame wins; a resize in the same frame changes the flip.
    Push({Pointer(Type::PointerMove, 120.0f, 70.0f), Pointer(Type::PointerMove, 130.0f, 80.0f)});
    InputEvent resized = Simple(Type::Resized);
    resized.width = 1080;
    resized.height = 1920;
    // Although it is pushed after the moves, the resize counts for the whole frame: 1920 - 80 =
    // 1840, where the old height would give 880.
    Push({resized});
    Frames(1);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Input::mousePosition(), Vector3(130.0f, 1840.0f, 0.0f));
}

// Stands in for the UI system: after the input phase, it takes presses in the top 100 rows.
class FakeUi : public EngineSystem {
  public:
    explicit FakeUi(InputSystem& input) : _input(input) {}
    void BeginFrame() override {
        // This position counts rows from the top, unlike Input::mousePosition, so small values of
        // y are the top of the screen.
        if (_input.pointerDown() && _input.pointerPosition().y < 100.0f)
            Input::ConsumePointerPress();
    }

  private:
    InputSystem& _input;
};

TEST_F(InputSystemTest, SteeringTakesTapsAndPressesTheUiDidNotTake) {
    FakeUi ui(input);
    engine->AddSystem(&ui);
    struct Case {
        const char* what;
        InputEvent event;
        bool steer, mouseDown, tap;
    };
    // The press on a button shows the split: the UI takes it, so it does not steer, yet the mouse
    // button still goes down. A tap steers without touching the mouse button.
    const Case cases[] = {
        {"press on the street", Pointer(Type::PointerDown, 270, 500), true, true, false},
        {"press on a button", Pointer(Type::PointerDown, 270, 50), false, true, false},
        {"tap", Simple(Type::Tap), true, false, true},
        {"back key", Simple(Type::Back), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Push({c.event});
        Frames(1);
        EXPECT_EQ(Input::GetSteerDown(), c.steer);
        EXPECT_EQ(Input::GetMouseButtonDown(0), c.mouseDown);
        EXPECT_EQ(Input::GetTapDown(), c.tap);
        // Lets go before the next row; a pointer still held would turn the next press into a
        // second down, which has no edge. After the tap and the back key it is a stray release and
        // has no effect.
        Push({Pointer(Type::PointerUp, 0, 0)});
        Frames(1);
        EXPECT_FALSE(Input::GetSteerDown());
    }
    // Only the primary pointer exists.
    Push({Pointer(Type::PointerDown, 1, 1)});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // The engine belongs to the fixture and lives longer than this local, so it must drop its
    // pointer before the test returns.
    engine->RemoveSystem(&ui);
}

TEST_F(InputSystemTest, PointerListenerSeesEachEventAndCanTakeThePress) {
    std::vector<std::string> seen;
    // Returning true takes the press. The listener is still told about the move and the release
    // that follow.
    input.SetPointerListener([&](const InputEvent& e) {
        seen.push_back(std::to_string(static_cast<int>(e.type)) + "@" +
                       std::to_string(static_cast<int>(e.y)));
        return e.type == Type::PointerDown && e.y < 100.0f;  // a button across the top
    });
    Push({Pointer(Type::PointerDown, 5, 50), Pointer(Type::PointerMove, 5, 60),
          Pointer(Type::PointerUp, 5, 60)});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetSteerDown());
    // Builds the same "type@row" text that the listener records.
    const auto code = [](Type t, int y) {
        return std::to_string(static_cast<int>(t)) + "@" + std::to_string(y);
    };
    EXPECT_EQ(seen,
              (std::vector<std::string>{code(Type::PointerDown, 50), code(Type::PointerMove, 60),
                                        code(Type::PointerUp, 60)}));

    // A press on the street steers; a stray up is not passed on; losing focus passes the release.
    seen.clear();
    // Losing focus sends the listener a release at the last known position, row 500. The real
    // release at row 510 then finds no press and is not passed on, which leaves two entries.
    Push({Pointer(Type::PointerDown, 5, 500), Simple(Type::FocusLost),
          Pointer(Type::PointerUp, 5, 510)});
    Frames(1);
    EXPECT_TRUE(Input::GetSteerDown());
    EXPECT_EQ(seen,
              (std::vector<std::string>{code(Type::PointerDown, 500), code(Type::PointerUp, 500)}));
}

TEST_F(InputSystemTest, BackKeyIsDownForOneFrame) {
    // Two back events in one frame merge into a single key press, and nothing is left over for the
    // next frame.
    Push({Simple(Type::Back), Simple(Type::Back)});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputSystemTest, SpaceSteersUnlessAMenuTakesIt) {
    InputEvent space = Simple(Type::Key);
    space.key = KeyCode::Space;
    InputEvent tab = Simple(Type::Key);
    tab.key = KeyCode::Tab;
    bool menuTakes = false;
    std::vector<KeyCode> told;
    // Captures menuTakes by reference, so changing the variable later changes the answer without
    // setting a new listener.
    input.SetKeyListener([&](KeyCode key) {
        told.push_back(key);
        return menuTakes;
    });

    Push({space});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetSteerDown());

    menuTakes = true;
    Push({space});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetSteerDown());

    // Another key never steers, taken or not, and a plain tap is never offered to the menus.
    Push({tab, Simple(Type::Tap)});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    // The steering comes from the tap, because menuTakes is still true and Tab does not steer
    // anyway.
    EXPECT_TRUE(Input::GetSteerDown());
    EXPECT_EQ(told, (std::vector<KeyCode>{KeyCode::Space, KeyCode::Space, KeyCode::Tab}));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Tab));
}

class PauseProbe : public ComponentOf<PauseProbe> {
  public:
    // Keeping each argument in order lets a test see repeated calls as well as wrong ones.
    std::vector<bool> calls;
    std::vector<bool> focus;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
};

TEST_F(InputSystemTest, FocusChangesReachTheComponentsOnce) {
    auto* probe = world().CreateGameObject("probe")->AddComponent<PauseProbe>();
    // The second loss changes nothing, so the component hears of it once: a single false in the
    // list below.
    Push({Simple(Type::FocusLost), Simple(Type::FocusLost)});
    Frames(1);
    EXPECT_FALSE(engine->applicationFocused());
    Push({Simple(Type::FocusGained)});
    Frames(1);
    EXPECT_TRUE(engine->applicationFocused());
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
}

TEST_F(InputSystemTest, WindowEventsPauseResumeAndQuit) {
    auto* probe = world().CreateGameObject("probe")->AddComponent<PauseProbe>();
    Push({Simple(Type::Minimized)});
    Frames(1);
    EXPECT_TRUE(engine->applicationPaused());
    Push({Simple(Type::Restored)});
    Frames(1);
    EXPECT_FALSE(engine->applicationPaused());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

    // Read before the event as well, to show that the request comes from Quit and was not already
    // set.
    EXPECT_FALSE(Application::quitRequested());
    Push({Simple(Type::Quit)});
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(InputSystemTest, NothingIsPressedWithoutAnInputSystem) {
    Push({Pointer(Type::PointerDown, 5, 5), Simple(Type::Tap)});
    // The events are still waiting when the system is removed, so the frame never takes them in
    // and reads fall back to defaults. TearDown calls Uninstall again, so a second call has to be
    // harmless.
    input.Uninstall();
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetSteerDown());
    EXPECT_EQ(Input::mousePosition(), Vector3(0.0f));
    EXPECT_EQ(Screen::height(), Screen::DEFAULT_HEIGHT);
}

}  // namespace
}  // namespace engine
