// Reads the scripted input of a headless run and hands each frame its events.
#include "engine/backends/null/ScriptedInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "engine/Check.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Turns a text script into input for numbered frames. Load reads it line by line through the parse
// helpers: tap, key, pointer and similar lines become queued actions, while dt, check and end
// lines are kept apart from the queue. A faulty line is reported and skipped, and the rest is
// still read. Load then sorts the queue and Poll walks it with _next, which is why the script has
// to be loaded before polling begins. LineFor goes the other way and words an event as a script
// action.
std::vector<std::string_view> Words(std::string_view text) {
    // The words are views into the caller's text and must not outlive it; Load also relies on this
    // to find a word's place in its line.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string Lower(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ParseFrame(std::string_view word, std::uint64_t& frame) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), frame);
    // The whole word must be used up, so "12x" fails although 12 was read, and frame may have been
    // written even when the answer is false. A minus sign fails by itself, as the type is
    // unsigned.
    return error == std::errc{} && end == word.data() + word.size() && frame >= 1;
}

// Plain decimals only ("12", "-3.5", "1e2"): no sign of plus, no hexadecimal, nothing after. Read
// with strtof, as not every standard library has from_chars for floats (the web build's has not).
bool ParseCoordinate(std::string_view word, float& value) {
    // strtof would take a leading plus and hexadecimal forms such as 0x1p3, so they are turned
    // away first.
    if (word.empty() || word.front() == '+' || word.find_first_of("xXpP") != std::string_view::npos)
        return false;
    // strtof needs a terminating zero, which a view into the line does not promise.
    const std::string text(word);
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // strtof also reads "inf" and "nan", and gives infinity for numbers too large, such as 1e50;
    // the finite test rejects these.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// A frame's length, read as coordinates are (strtod, for the same reason).
bool ParseSeconds(std::string_view word, double& value) {
    if (word.empty() || word.front() == '+' || word.find_first_of("xXpP") != std::string_view::npos)
        return false;
    const std::string text(word);
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) && value > 0.0 && value <= 1.0;
}

bool ParseSize(std::string_view word, int& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && value >= 1 && value <= 65536;
}

bool IsDigest(std::string_view word) {
    if (word.empty() || word.size() > 16) return false;
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

InputEvent Simple(InputEventType type) {
    InputEvent event;
    event.type = type;
    return event;
}

// The keys a "key" line may name, as the window would report them.
bool ParseKey(const std::string& name, InputEvent& event) {
    static const std::pair<const char*, KeyCode> KEYS[] = {
        {"enter", KeyCode::Enter}, {"space", KeyCode::Space},
        {"tab", KeyCode::Tab},     {"shift-tab", KeyCode::BackTab},
        {"left", KeyCode::Left},   {"right", KeyCode::Right},
        {"up", KeyCode::Up},       {"down", KeyCode::Down},
    };
    // These two become a Back event, not a Key event with KeyCode::Escape. "pause" is absent from
    // the table because Load turns it into its own event before asking here.
    if (name == "escape" || name == "back") {
        event = Simple(InputEventType::Back);
        return true;
    }
    for (const auto& [keyName, key] : KEYS) {
        if (name != keyName) continue;
        event = Simple(InputEventType::Key);
        event.key = key;
        return true;
    }
    return false;
}

}  // namespace

// Returns the problems in line order after logging them; an empty list means that no line was
// refused. Nothing is cleared first, so a second call adds to what is already there.
std::vector<std::string> ScriptedInput::Load(std::istream& in) {
    std::vector<std::string> problems;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        // Blank and comment lines count too, so the number matches what an editor shows.
        _lastLine = lineNumber;
        std::string_view line(text);
        // Everything from the first # is cut off, header lines included, so a header value cannot
        // contain one.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        const auto bad = [&](const std::string& why) {
            problems.push_back(fmt::format("INPUT: line {}: {}", lineNumber, why));
        };
        Action action;
        action.line = lineNumber;
        // With a handler set, a line that starts with a letter is a header line wherever it stands
        // in the script; without one it falls through and fails as a frame number.
        if (onHeaderLine && std::isalpha(static_cast<unsigned char>(words[0][0]))) {
            // Both views point into the same text, so their distance is the word's offset. In "
            // seed  4 2" the word starts at 2 and has 4 letters, so the rest begins at 6 and is
            // trimmed to "4 2", inner spaces kept.
            const size_t after =
                static_cast<size_t>(words[0].data() - line.data()) + words[0].size();
            std::string_view rest = line.substr(after);
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
                rest.remove_prefix(1);
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
                rest.remove_suffix(1);
            // An empty answer from the handler accepts the line; any other text is the reason for
            // refusing it.
            if (std::string why = onHeaderLine(words[0], rest); !why.empty()) bad(why);
            continue;
        }
        if (!ParseFrame(words[0], action.frame)) {
            bad(fmt::format("'{}' is not a frame number (1 or more)", words[0]));
            continue;
        }
        if (words.size() < 2) {
            bad("an action must follow the frame number (tap, key, focus, pointer, ui)");
            continue;
        }
        const std::string verb = Lower(words[1]);
        const size_t argCount = words.size() - 2;
        if (verb == "tap") {
            if (argCount != 0) {
                bad("'tap' takes nothing after it");
                continue;
            }
            action.event = Simple(InputEventType::Tap);
        } else if (verb == "key") {
            // A wrong number of words leaves the key empty, which ParseKey refuses, so both
            // mistakes reach the same message.
            const std::string key = argCount == 1 ? Lower(words[2]) : std::string();
            if (key == "pause") {
                action.event = Simple(InputEventType::Pause);
            } else if (!ParseKey(key, action.event)) {
                bad("'key' takes one key: escape (or back), pause, enter, space, tab, shift-tab, "
                    "left, right, up or down");
                continue;
            }
        } else if (verb == "focus") {
            const std::string change = argCount == 1 ? Lower(words[2]) : std::string();
            if (change == "lost") {
                action.event = Simple(InputEventType::FocusLost);
            } else if (change == "gained") {
                action.event = Simple(InputEventType::FocusGained);
            } else {
                bad("'focus' takes lost or gained");
                continue;
            }
        } else if (verb == "pointer") {
            const std::string phase = argCount >= 1 ? Lower(words[2]) : std::string();
            InputEventType type;
            if (phase == "down") {
                type = InputEventType::PointerDown;
            } else if (phase == "move") {
                type = InputEventType::PointerMove;
            } else if (phase == "up") {
                type = InputEventType::PointerUp;
            } else {
                bad("'pointer' takes down, move or up, then X Y in pixels");
                continue;
            }
            float x = 0.0f;
            float y = 0.0f;
            // The count covers the phase, X and Y, and is tested first because it guards the
            // access to words[3] and words[4].
            if (argCount != 3 || !ParseCoordinate(words[3], x) || !ParseCoordinate(words[4], y)) {
                bad(fmt::format("'pointer {}' takes X Y, two numbers in pixels", phase));
                continue;
            }
            action.event.type = type;
            action.event.x = x;
            action.event.y = y;
        } else if (verb == "ui") {
            if (argCount != 1) {
                bad("'ui' takes one operation name");
                continue;
            }
            // Without a checker any name is accepted. The name keeps its case, unlike verbs and
            // keys.
            if (isKnownUiOperation && !isKnownUiOperation(words[2])) {
                bad(fmt::format("'{}' is not a UI operation", words[2]));
                continue;
            }
            action.isUi = true;
            action.operation = std::string(words[2]);
        } else if (verb == "quit") {
            if (argCount != 0) {
                bad("'quit' takes nothing after it");
                continue;
            }
            action.event = Simple(InputEventType::Quit);
        } else if (verb == "window") {
            const std::string change = argCount >= 1 ? Lower(words[2]) : std::string();
            // ParseSize writes straight into the event, so a good width with a bad height leaves
            // it half filled; the action is then dropped, not queued.
            if (change == "minimized" && argCount == 1) {
                action.event = Simple(InputEventType::Minimized);
            } else if (change == "restored" && argCount == 1) {
                action.event = Simple(InputEventType::Restored);
            } else if (change == "resize" && argCount == 3 &&
                       ParseSize(words[3], action.event.width) &&
                       ParseSize(words[4], action.event.height)) {
                action.event.type = InputEventType::Resized;
            } else {
                bad("'window' takes minimized, restored, or resize W H in pixels");
                continue;
            }
        } else if (verb == "dt") {
            double seconds = 0.0;
            if (argCount != 1 || !ParseSeconds(words[2], seconds)) {
                bad("'dt' takes the frame's length in seconds, a number above 0 and at most 1");
                continue;
            }
            // emplace leaves an existing entry alone, so the first dt of a frame stands and a
            // second is only reported.
            if (!_frameTimes.emplace(action.frame, seconds).second) {
                bad(fmt::format("frame {} has a second 'dt' line", action.frame));
            }
            continue;
        } else if (verb == "check") {
            if (argCount != 1 || !IsDigest(words[2])) {
                bad("'check' takes a digest of 1 to 16 hexadecimal digits");
                continue;
            }
            // Stored in lower case, so AB12 and ab12 in a script give the same text.
            if (!_checks.emplace(action.frame, Lower(words[2])).second) {
                bad(fmt::format("frame {} has a second 'check' line", action.frame));
            }
            continue;
        } else if (verb == "end") {
            if (argCount != 0) {
                bad("'end' takes nothing after it");
                continue;
            }
            // The first end line read stands, even if a later one names an earlier frame.
            if (_endFrame) {
                bad(fmt::format("a second 'end' line (the first ends at frame {})", *_endFrame));
                continue;
            }
            _endFrame = action.frame;
            continue;
        } else {
            bad(fmt::format(
                "unknown action '{}' (tap, key, focus, pointer, ui, quit, window, dt, check, end)",
                words[1]));
            continue;
        }
        _actions.push_back(std::move(action));
    }
    // Script lines may name frames in any order. The stable sort keeps lines of one frame as
    // written, so a pointer down stays ahead of its up.
    std::stable_sort(_actions.begin(), _actions.end(),
                     [](const Action& a, const Action& b) { return a.frame < b.frame; });
    for (const std::string& problem : problems) Debug::LogWarning(problem);
    return problems;
}

std::optional<double> ScriptedInput::FrameTime(std::uint64_t frame) const {
    const auto found = _frameTimes.find(frame);
    if (found == _frameTimes.end()) return std::nullopt;
    return found->second;
}

const std::string* ScriptedInput::Check(std::uint64_t frame) const {
    const auto found = _checks.find(frame);
    // The pointer leads to the text kept in _checks, so it must not outlive this object.
    return found == _checks.end() ? nullptr : &found->second;
}

// The text has no frame number; one has to be put in front before Load can read the line back.
// KeyCode::Escape is written as "key back" and KeyCode::Pause as "key pause", which Load reads as
// Back and Pause events, not as Key events.
std::string ScriptedInput::LineFor(const InputEvent& event) {
    static const std::pair<KeyCode, const char*> KEY_NAMES[] = {
        {KeyCode::Escape, "back"},       {KeyCode::Enter, "enter"},
        {KeyCode::Space, "space"},       {KeyCode::Tab, "tab"},
        {KeyCode::BackTab, "shift-tab"}, {KeyCode::Left, "left"},
        {KeyCode::Right, "right"},       {KeyCode::Up, "up"},
        {KeyCode::Down, "down"},         {KeyCode::Pause, "pause"},
    };
    // "{}" writes the shortest text that reads back as the same float, so a replayed pointer
    // lands on the very pixel fraction the window reported.
    switch (event.type) {
        case InputEventType::PointerDown:
            return fmt::format("pointer down {} {}", event.x, event.y);
        case InputEventType::PointerMove:
            return fmt::format("pointer move {} {}", event.x, event.y);
        case InputEventType::PointerUp:
            return fmt::format("pointer up {} {}", event.x, event.y);
        case InputEventType::Tap:
            return "tap";
        case InputEventType::Key:
            for (const auto& [key, name] : KEY_NAMES) {
                if (key == event.key) return fmt::format("key {}", name);
            }
            // A key without a name here leaves the switch and ends at the check below.
            break;
        case InputEventType::Back:
            return "key back";
        case InputEventType::Pause:
            return "key pause";
        case InputEventType::Quit:
            return "quit";
        case InputEventType::FocusLost:
            return "focus lost";
        case InputEventType::FocusGained:
            return "focus gained";
        case InputEventType::Minimized:
            return "window minimized";
        case InputEventType::Restored:
            return "window restored";
        case InputEventType::Resized:
            return fmt::format("window resize {} {}", event.width, event.height);
    }
    UA_CHECK(false, "give every input event and key a script line in ScriptedInput::LineFor");
    return {};
}

std::vector<std::string> ScriptedInput::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        std::string problem = fmt::format("INPUT: cannot read {}", path.string());
        Debug::LogWarning(problem);
        return {std::move(problem)};
    }
    return Load(in);
}

// Events are appended to out, which is not cleared here, while UI operations run at once through
// onUiOperation, before the caller gets to the events of the same poll.
void ScriptedInput::Poll(std::uint64_t frame, std::vector<InputEvent>& out) {
    // Comparing with <= lets skipped frames catch up: with actions at 3, 3 and 5, Poll(4) after
    // Poll(2) delivers both of frame 3 and leaves 5 for later.
    while (_next < _actions.size() && _actions[_next].frame <= frame) {
        const Action& action = _actions[_next++];
        if (!action.isUi) {
            out.push_back(action.event);
        } else if (onUiOperation) {
            // The name is passed from inside _actions, so a handler must not call Load, which
            // could move the list under it.
            onUiOperation(action.operation);
        } else {
            Debug::LogWarning(
                fmt::format("INPUT: line {}: nothing takes UI operations; '{}' dropped",
                            action.line, action.operation));
        }
    }
}

}  // namespace engine
