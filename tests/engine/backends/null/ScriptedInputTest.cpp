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
        "INPUT: line 13: unknown action 'jump' (tap, key, focus, pointer, ui)",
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
    ASSERT_EQ(script.actions().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const ScriptedInput::Action& a = script.actions()[i];
        EXPECT_EQ(a.frame, expected[i].frame);
        EXPECT_EQ(a.isUi, expected[i].isUi);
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
    script.isKnownUiOperation = [](std::string_view op) { return op == "StartGame"; };
    EXPECT_EQ(LoadText(script, "5 ui StartGame\n6 ui Explode\n"),
              (std::vector<std::string>{"INPUT: line 2: 'Explode' is not a UI operation"}));
    EXPECT_EQ(script.actions().size(), 1u);

    const std::vector<std::string> missing = script.LoadFile("/nonexistent/input.txt");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "INPUT: cannot read /nonexistent/input.txt");
}

// Which frames saw a steering press, a pointer press or release, the back key and menu keys.
struct Seen {
    std::vector<uint64_t> steer, pointerDown, pointerUp, back;
    std::vector<std::string> keys;
};

class ScriptedInputTest : public enginetest::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        input.AddSource(&script);
        script.onUiOperation = [this](std::string_view op) {
            uiCalls.push_back(std::string(op) + "@" + std::to_string(Time::frameCount()));
        };
    }
    Seen Run(int frames) {
        Seen seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const uint64_t n = Time::frameCount();
            if (Input::GetSteerDown()) seen.steer.push_back(n);
            if (Input::GetMouseButtonDown(0)) seen.pointerDown.push_back(n);
            if (Input::GetMouseButtonUp(0)) seen.pointerUp.push_back(n);
            if (Input::GetKeyDown(KeyCode::Escape)) seen.back.push_back(n);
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
    const Seen seen = Run(14);
    EXPECT_EQ(uiCalls, (std::vector<std::string>{"StartGame@2"}));
    // Space steers like a tap; the other keys only reach the menus.
    EXPECT_EQ(seen.steer, (std::vector<uint64_t>{3, 5, 8, 9}));
    EXPECT_EQ(seen.pointerDown, (std::vector<uint64_t>{5, 9}));
    EXPECT_EQ(seen.pointerUp, (std::vector<uint64_t>{5, 12}));
    EXPECT_EQ(seen.back, (std::vector<uint64_t>{7}));
    EXPECT_EQ(seen.keys, (std::vector<std::string>{"space@8", "enter@10", "shift-tab@10", "left@13",
                                                   "down@13"}));
}

TEST_F(ScriptedInputTest, HeldPointerFollowsTheScriptBetweenItsLines) {
    ASSERT_TRUE(
        LoadText(script, "2 pointer down 100 200\n4 pointer move 150 260\n6 pointer up 150 260\n")
            .empty());
    Frames(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100.0f, 760.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(150.0f, 700.0f, 0.0f));
    Frames(2);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptedInputTest, UiLinesWithoutAHandlerAreLoggedNotFatal) {
    script.onUiOperation = nullptr;
    ASSERT_TRUE(LoadText(script, "1 ui StartGame\n").empty());
    Frames(1);
    EXPECT_TRUE(Debug::Contains("INPUT: line 1: nothing takes UI operations; 'StartGame' dropped"));
}

}  // namespace
}  // namespace engine
