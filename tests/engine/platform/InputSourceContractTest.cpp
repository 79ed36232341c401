// What every input source promises about handing frames their events, run against the scripted
// source (the window's input is tested through the window).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/null/ScriptedInput.h"
#include "engine/platform/InputSource.h"

namespace engine {
namespace {

using Type = InputEventType;

// Checks that an input source hands out its events in the right frame and order. A test lists
// events with their frame numbers, a factory from the table turns the list into a source, and Poll
// is then called with rising frame numbers and its results compared field by field. For the
// scripted source the factory writes the list as script text and loads that, so the script parser
// is exercised as well.
struct Timed {
    std::uint64_t frame;
    InputEvent event;
};

struct SourceKind {
    const char* name;
    // A source that will produce these events, each in its frame.
    std::function<std::unique_ptr<InputSource>(const std::vector<Timed>&)> make;
};

// Writes one line for each event, so a tap in frame 1 becomes "1 tap", and the lines keep the
// order of the list.
std::unique_ptr<InputSource> Scripted(const std::vector<Timed>& events) {
    std::ostringstream script;
    for (const Timed& t : events) {
        const InputEvent& e = t.event;
        switch (e.type) {
            case Type::Tap:
                script << fmt::format("{} tap\n", t.frame);
                break;
            case Type::Back:
                script << fmt::format("{} key back\n", t.frame);
                break;
            case Type::PointerDown:
            case Type::PointerMove:
            case Type::PointerUp: {
                const char* phase = e.type == Type::PointerDown   ? "down"
                                    : e.type == Type::PointerMove ? "move"
                                                                  : "up";
                // fmt prints a float with the fewest digits that read back to the same value, so
                // positions such as 300.25 are not rounded on the way through the text.
                script << fmt::format("{} pointer {} {} {}\n", t.frame, phase, e.x, e.y);
                break;
            }
            default:
                // An event the script cannot express fails the test here instead of going missing
                // and showing up later as a wrong count.
                ADD_FAILURE() << "a script has no line for this event";
        }
    }
    auto source = std::make_unique<ScriptedInput>();
    std::istringstream in(script.str());
    // Anything but an empty result from Load means the script was not taken as written, so it
    // fails here, before the events are compared.
    EXPECT_TRUE(source->Load(in).empty());
    return source;
}

const SourceKind SOURCE_KINDS[] = {{"Scripted", Scripted}};

InputEvent Pointer(Type type, float x, float y) {
    InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
}

// The position keeps its default values. ExpectSame compares positions for these events too, so a
// source must leave them at the defaults.
InputEvent Simple(Type type) {
    InputEvent event;
    event.type = type;
    return event;
}

void ExpectSame(const std::vector<InputEvent>& got, const std::vector<InputEvent>& expected) {
    // A failed assertion returns from this helper, which keeps the loop from reading past the
    // shorter list. The caller carries on with its next frame.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, expected[i].type);
        EXPECT_FLOAT_EQ(got[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(got[i].y, expected[i].y);
    }
}

class InputSourceContractTest : public ::testing::TestWithParam<SourceKind> {};

TEST_P(InputSourceContractTest, EachFrameGetsItsOwnEventsInTheOrderTheyHappened) {
    // Fractional positions would show a source that rounds to whole pixels.
    const InputEvent down = Pointer(Type::PointerDown, 270.0f, 480.5f);
    const InputEvent move = Pointer(Type::PointerMove, 300.25f, 12.0f);
    const InputEvent up = Pointer(Type::PointerUp, 300.25f, 12.0f);
    const auto source = GetParam().make({{1, Simple(Type::Tap)},
                                         {3, down},
                                         {3, move},
                                         {3, up},
                                         {4, Simple(Type::Back)},
                                         {4, Simple(Type::Tap)}});
    // Entry 0 is frame 1. Frame 2 has no events and frame 5 lies after the last one, and both must
    // give nothing.
    const std::vector<std::vector<InputEvent>> expected = {
        {Simple(Type::Tap)}, {}, {down, move, up}, {Simple(Type::Back), Simple(Type::Tap)}, {}};
    for (std::uint64_t frame = 1; frame <= expected.size(); ++frame) {
        SCOPED_TRACE(frame);
        // A new list for each frame, since Poll appends and would otherwise leave earlier frames'
        // events in it.
        std::vector<InputEvent> events;
        source->Poll(frame, events);
        ExpectSame(events, expected[frame - 1]);
    }
}

TEST_P(InputSourceContractTest, PollAppendsToWhatTheListHolds) {
    const auto source = GetParam().make({{1, Simple(Type::Back)}});
    // The tap is not among the source's events, so it survives only if Poll leaves the list's
    // contents alone and adds after them.
    std::vector<InputEvent> events = {Simple(Type::Tap)};
    source->Poll(1, events);
    ExpectSame(events, {Simple(Type::Tap), Simple(Type::Back)});
}

INSTANTIATE_TEST_SUITE_P(Sources, InputSourceContractTest, ::testing::ValuesIn(SOURCE_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
