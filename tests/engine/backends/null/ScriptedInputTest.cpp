// Reading an input script, good lines and bad, and handing each frame its own actions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/backends/null/ScriptedInput.h"
#include "engine/input/Input.h"
#include "tests/engine/input/InputFixture.h"

namespace engine {
namespace {

using Type = InputEventType;

// Checks how script lines turn into actions and how those actions reach Input in the frames they
// name. LoadText passes a string through the stream loader and returns its problems, while the
// good lines still load. The parse tests look at the loaded script alone, including a round trip
// through the lines written for each event. The fixture further down adds the script as an input
// source and steps frames, so its tests see what a game asking Input would see.
std::vector<std::string> LoadText(ScriptedInput& script, const std::string& text) {
    std::istringstream in(text);
    return script.Load(in);
}

TEST(ScriptedInputParseTest, GoodLinesBecomeActionsAndBadOnesAreReportedByLine) {
    ScriptedInput script;
    const std::vector<std::string> problems = LoadText(script,
                                                       "# a run that starts and steers\n"
                                                       "60 ui StartGame\n"
                                                       "\n"
                                                       "120 tap   # first swap\n"
                                                       "  300 KEY Escape\n"
                                                       "301 key back\n"
                                                       "400 pointer down 270 480.5\n"
                                                       "405 pointer move 300 480\n"
                                                       "410 pointer up 300 480\n"
                                                       "abc tap\n"
                                                       "0 tap\n"
                                                       "12\n"
                                                       "13 jump\n"
                                                       "14 tap now\n"
                                                       "15 key f1\n"
                                                       "16 pointer down 10\n"
                                                       "17 pointer press 1 2\n"
                                                       "18 pointer up 1 two\n"
                                                       "19 ui\n"
                                                       "20 pointer down 1 2 3\n"
                                                       "-5 tap\n"
                                                       "302 key pause\n"
                                                       "303 Focus LOST\n"
                                                       "304 focus gained\n"
                                                       "25 focus away\n");
    const std::vector<std::string> expectedProblems = {
        "INPUT: line 10: 'abc' is not a frame number (1 or more)",
        "INPUT: line 11: '0' is not a frame number (1 or more)",
        "INPUT: line 12: an action must follow the frame number (tap, key, focus, pointer, ui)",
        "INPUT: line 13: unknown action 'jump' (tap, key, focus, pointer, ui, quit, window, dt, "
        "check, end)",
        "INPUT: line 14: 'tap' takes nothing after it",
        "INPUT: line 15: 'key' takes one key: escape (or back), pause, enter, space, tab, "
        "shift-tab, left, right, up or down",
        "INPUT: line 16: 'pointer down' takes X Y, two numbers in pixels",
        "INPUT: line 17: 'pointer' takes down, move or up, then X Y in pixels",
        "INPUT: line 18: 'pointer up' takes X Y, two numbers in pixels",
        "INPUT: line 19: 'ui' takes one operation name",
        "INPUT: line 20: 'pointer down' takes X Y, two numbers in pixels",
        "INPUT: line 21: '-5' is not a frame number (1 or more)",
        "INPUT: line 25: 'focus' takes lost or gained",
    };
    EXPECT_EQ(problems, expectedProblems);
    // The problems are logged as well as returned.
    EXPECT_TRUE(Debug::Contains("INPUT: line 13: unknown action 'jump'"));

    struct Expected {
        std::uint64_t frame;
        bool isUi;
        Type type;
        float x, y;
        const char* operation;
    };
    const Expected expected[] = {
        {60, true, Type::PointerMove, 0, 0, "StartGame"},
        {120, false, Type::Tap, 0, 0, ""},
        {300, false, Type::Back, 0, 0, ""},
        {301, false, Type::Back, 0, 0, ""},
        {302, false, Type::Pause, 0, 0, ""},
        {303, false, Type::FocusLost, 0, 0, ""},
        {304, false, Type::FocusGained, 0, 0, ""},
        {400, false, Type::PointerDown, 270, 480.5f, ""},
        {405, false, Type::PointerMove, 300, 480, ""},
        {410, false, Type::PointerUp, 300, 480, ""},
    };
    // Ends the test on a wrong count, because the loop indexes the script's actions by the
    // expected rows.
    ASSERT_EQ(script.actions().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const ScriptedInput::Action& a = script.actions()[i];
        EXPECT_EQ(a.frame, expected[i].frame);
        EXPECT_EQ(a.isUi, expected[i].isUi);
        // A UI action carries a name instead of an input event, so the PointerMove in its expected
        // row only fills the column and is not compared.
        if (a.isUi) {
            EXPECT_EQ(a.operation, expected[i].operation);
            continue;
        }
        EXPECT_EQ(a.event.type, expected[i].type);
        EXPECT_FLOAT_EQ(a.event.x, expected[i].x);
        EXPECT_FLOAT_EQ(a.event.y, expected[i].y);
    }
}

TEST(ScriptedInputParseTest, UnknownUiOperationsAndMissingFilesAreProblems) {
    ScriptedInput script;
    // The names are checked while loading, so a refused operation is reported by line and never
    // becomes an action. With no check set, as in the test above, the name is accepted as it
    // stands.
    script.isKnownUiOperation = [](std::string_view op) { return op == "StartGame"; };
    EXPECT_EQ(LoadText(script, "5 ui StartGame\n6 ui Explode\n"),
              (std::vector<std::string>{"INPUT: line 2: 'Explode' is not a UI operation"}));
    EXPECT_EQ(script.actions().size(), 1u);

    const std::vector<std::string> missing = script.LoadFile("/nonexistent/input.txt");
    // A file that cannot be read gives a single problem, with no line number.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "INPUT: cannot read /nonexistent/input.txt");
}

TEST(ScriptedInputParseTest, RecordingLinesKeepFrameTimesChecksWindowEventsAndTheEnd) {
    ScriptedInput script;
    std::vector<std::string> header;
    // Once this is set, lines that begin with a word instead of a frame number come here, split
    // into the first word and the rest, with the trailing comment already removed. An empty answer
    // accepts the line; other text becomes the line's problem.
    script.onHeaderLine = [&](std::string_view name, std::string_view rest) -> std::string {
        if (name == "bogus") return "no such header line";
        header.push_back(std::string(name) + "=" + std::string(rest));
        return {};
    };
    const std::vector<std::string> problems = LoadText(script,
                                                       "recording 1\n"
                                                       "setting [\"Key\", \"a b\"]   # kept\n"
                                                       "bogus 3\n"
                                                       "1 dt 0.021300000000000003\n"
                                                       "1 check 5C1E0A9D3B7F2E41\n"
                                                       "2 dt 0\n"
                                                       "3 dt 1.5\n"
                                                       "4 check xyz\n"
                                                       "5 check 0123456789abcdef0\n"
                                                       "1 dt 0.02\n"
                                                       "6 quit\n"
                                                       "7 window resize 800 600\n"
                                                       "8 window minimized\n"
                                                       "9 window restored\n"
                                                       "10 window resize 0 600\n"
                                                       "11 quit now\n"
                                                       "900 end\n"
                                                       "901 end\n");
    const std::vector<std::string> expectedProblems = {
        "INPUT: line 3: no such header line",
        "INPUT: line 6: 'dt' takes the frame's length in seconds, a number above 0 and at most 1",
        "INPUT: line 7: 'dt' takes the frame's length in seconds, a number above 0 and at most 1",
        "INPUT: line 8: 'check' takes a digest of 1 to 16 hexadecimal digits",
        "INPUT: line 9: 'check' takes a digest of 1 to 16 hexadecimal digits",
        "INPUT: line 10: frame 1 has a second 'dt' line",
        "INPUT: line 15: 'window' takes minimized, restored, or resize W H in pixels",
        "INPUT: line 16: 'quit' takes nothing after it",
        "INPUT: line 18: a second 'end' line (the first ends at frame 900)",
    };
    EXPECT_EQ(problems, expectedProblems);
    EXPECT_EQ(header, (std::vector<std::string>{"recording=1", "setting=[\"Key\", \"a b\"]"}));
    // The first dt of a frame stands, bit for bit.
    EXPECT_EQ(script.FrameTime(1), 0.021300000000000003);
    // The refused dt of 0 leaves frame 2 with no time at all, so a caller has to handle the empty
    // result.
    EXPECT_EQ(script.FrameTime(2), std::nullopt);
    ASSERT_NE(script.Check(1), nullptr);
    // Digests are kept in lower case whatever the script used, so a digest compared with one must
    // be lower case too.
    EXPECT_EQ(*script.Check(1), "5c1e0a9d3b7f2e41");
    EXPECT_EQ(script.Check(4), nullptr);
    // The first end line stands; the refused one for frame 901 does not move it.
    EXPECT_EQ(script.endFrame(), 900u);
    // The last line is counted even though it was refused.
    EXPECT_EQ(script.lastLine(), 18);

    // Only the quit and window lines become actions; frame times, checks and the end are held
    // apart and read through their own calls.
    ASSERT_EQ(script.actions().size(), 4u);
    EXPECT_EQ(script.actions()[0].event.type, Type::Quit);
    EXPECT_EQ(script.actions()[1].event.type, Type::Resized);
    EXPECT_EQ(script.actions()[1].event.width, 800);
    EXPECT_EQ(script.actions()[1].event.height, 600);
    EXPECT_EQ(script.actions()[2].event.type, Type::Minimized);
    EXPECT_EQ(script.actions()[3].event.type, Type::Restored);
}

TEST(ScriptedInputParseTest, EveryEventReadsBackFromTheLineWrittenForIt) {
    const auto event = [](Type type, float x = 0, float y = 0) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        return e;
    };
    const auto key = [](KeyCode code) {
        InputEvent e;
        e.type = Type::Key;
        e.key = code;
        return e;
    };
    // The one event here with a width and height; for the others the comparison below shows that
    // reading back leaves both as they were.
    InputEvent resized = event(Type::Resized);
    resized.width = 1080;
    resized.height = 1920;
    struct Case {
        InputEvent event;
        Type readsAs;  // the back and pause keys read back as the events they are
    };
    // The odd fractions test the number format: six significant digits would turn 959.99994 into
    // 960, and six decimals would turn 1e-7 into 0.
    const Case cases[] = {
        // A finger's place is a fraction of the window: not a round pixel.
        {event(Type::PointerDown, 1080.0f / 3.0f, 0.1f * 960.0f), Type::PointerDown},
        {event(Type::PointerMove, 1e-7f, 959.99994f), Type::PointerMove},
        {event(Type::PointerUp, 270.5f, 480.0f), Type::PointerUp},
        {event(Type::Tap), Type::Tap},
        {key(KeyCode::Enter), Type::Key},
        {key(KeyCode::Space), Type::Key},
        {key(KeyCode::Tab), Type::Key},
        {key(KeyCode::BackTab), Type::Key},
        {key(KeyCode::Left), Type::Key},
        {key(KeyCode::Right), Type::Key},
        {key(KeyCode::Up), Type::Key},
        {key(KeyCode::Down), Type::Key},
        {key(KeyCode::Escape), Type::Back},
        {event(Type::Back), Type::Back},
        {event(Type::Pause), Type::Pause},
        {event(Type::Quit), Type::Quit},
        {event(Type::FocusLost), Type::FocusLost},
        {event(Type::FocusGained), Type::FocusGained},
        {event(Type::Minimized), Type::Minimized},
        {event(Type::Restored), Type::Restored},
        {resized, Type::Resized},
    };
    for (const Case& c : cases) {
        const std::string line = ScriptedInput::LineFor(c.event);
        SCOPED_TRACE(line);
        ScriptedInput script;
        // LineFor gives the action without a frame number, so one is put in front to make a whole
        // script line.
        ASSERT_EQ(LoadText(script, "5 " + line + "\n"), std::vector<std::string>{});
        ASSERT_EQ(script.actions().size(), 1u);
        const InputEvent& back = script.actions()[0].event;
        EXPECT_EQ(back.type, c.readsAs);
        // Bit for bit: a replayed press lands where the recorded one did.
        EXPECT_EQ(back.x, c.event.x);
        EXPECT_EQ(back.y, c.event.y);
        EXPECT_EQ(back.width, c.event.width);
        EXPECT_EQ(back.height, c.event.height);
        // Escape is written from a key event but reads back as Back, so the key is compared only
        // where a key event is expected.
        if (c.readsAs == Type::Key) {
            EXPECT_EQ(back.key, c.event.key);
        }
    }
}

// Which frames saw a steering press, a pointer press or release, the back key and menu keys.
struct Seen {
    // Frame numbers, in the order the frames ran.
    std::vector<uint64_t> steer, pointerDown, pointerUp, back;
    // Each entry is the key's name and its frame, such as "enter@10".
    std::vector<std::string> keys;
};

// Adds the script to the base fixture's input as a source and notes each UI operation with the
// frame it came in, such as "StartGame@2". Tests load their text after SetUp, so the script is
// already registered when its lines arrive.
class ScriptedInputTest : public enginetest::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        input.AddSource(&script);
        script.onUiOperation = [this](std::string_view op) {
            uiCalls.push_back(std::string(op) + "@" + std::to_string(Time::frameCount()));
        };
    }
    // Steps one frame at a time and asks Input after each, because a press or release is reported
    // just in the frame it happens. Running all the frames in one go would show only the last.
    Seen Run(int frames) {
        Seen seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const uint64_t n = Time::frameCount();
            if (Input::GetSteerDown()) seen.steer.push_back(n);
            if (Input::GetMouseButtonDown(0)) seen.pointerDown.push_back(n);
            if (Input::GetMouseButtonUp(0)) seen.pointerUp.push_back(n);
            if (Input::GetKeyDown(KeyCode::Escape)) seen.back.push_back(n);
            // The order here decides the order of names within one frame. Escape is not in the
            // table, as it is recorded under back.
            const std::pair<KeyCode, const char*> keys[] = {{KeyCode::Enter, "enter"},
                                                            {KeyCode::Space, "space"},
                                                            {KeyCode::BackTab, "shift-tab"},
                                                            {KeyCode::Left, "left"},
                                                            {KeyCode::Down, "down"}};
            for (const auto& [key, name] : keys) {
                if (Input::GetKeyDown(key)) seen.keys.push_back(name + ("@" + std::to_string(n)));
            }
        }
        return seen;
    }

    ScriptedInput script;
    std::vector<std::string> uiCalls;
};

TEST_F(ScriptedInputTest, EachActionArrivesInItsOwnFrame) {
    // Out of order on purpose; lines of one frame keep their order.
    ASSERT_TRUE(LoadText(script,
                         "7 key escape\n"
                         "8 key space\n"
                         "10 key Shift-Tab\n"
                         "10 key enter\n"
                         "13 key left\n"
                         "13 key down\n"
                         "3 tap\n"
                         "2 ui StartGame\n"
                         "5 pointer down 100 200\n"
                         "5 pointer up 100 200\n"
                         "9 pointer down 10 20\n"
                         "11 pointer move 30 40\n"
                         "12 pointer up 30 40\n")
                    .empty());
    // Runs one frame past the last scripted one, 13, so an action that came late or twice would
    // have a chance to show.
    const Seen seen = Run(14);
    // The line for frame 2 is written after the one for frame 3 and is still delivered on time.
    EXPECT_EQ(uiCalls, (std::vector<std::string>{"StartGame@2"}));
    // Space steers like a tap; the other keys only reach the menus.
    EXPECT_EQ(seen.steer, (std::vector<uint64_t>{3, 5, 8, 9}));
    // Frame 5 has both a press and a release, and neither hides the other. Each press also steers,
    // which is why 5 and 9 stand in the steering list beside the tap at 3 and space at 8.
    EXPECT_EQ(seen.pointerDown, (std::vector<uint64_t>{5, 9}));
    EXPECT_EQ(seen.pointerUp, (std::vector<uint64_t>{5, 12}));
    EXPECT_EQ(seen.back, (std::vector<uint64_t>{7}));
    // In frame 10 the script has Shift-Tab before enter, but Run asks for enter first, so the
    // names follow its table and not the script.
    EXPECT_EQ(seen.keys, (std::vector<std::string>{"space@8", "enter@10", "shift-tab@10", "left@13",
                                                   "down@13"}));
}

TEST_F(ScriptedInputTest, HeldPointerFollowsTheScriptBetweenItsLines) {
    ASSERT_TRUE(
        LoadText(script, "2 pointer down 100 200\n4 pointer move 150 260\n6 pointer up 150 260\n")
            .empty());
    Frames(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The script measures y down from the top and mousePosition up from the bottom: in a window
    // 960 high, 200 becomes 760, and later 260 becomes 700.
    EXPECT_EQ(Input::mousePosition(), Vector3(100.0f, 760.0f, 0.0f));
    // Frame 3 has no line of its own; the button stays held through it until the move in frame 4.
    Frames(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(150.0f, 700.0f, 0.0f));
    Frames(2);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptedInputTest, UiLinesWithoutAHandlerAreLoggedNotFatal) {
    // Takes away the handler that SetUp put in place.
    script.onUiOperation = nullptr;
    // Loading reports no problem, because the handler is only needed once the line's frame comes
    // round.
    ASSERT_TRUE(LoadText(script, "1 ui StartGame\n").empty());
    Frames(1);
    // The message names the script line, so the dropped operation can be found in its file.
    EXPECT_TRUE(Debug::Contains("INPUT: line 1: nothing takes UI operations; 'StartGame' dropped"));
}

}  // namespace
}  // namespace engine
