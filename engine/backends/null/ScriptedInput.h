// A headless run's input read from a file: one action a line, delivered in its frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/platform/InputSource.h"

namespace engine {

// The file holds lines "FRAME ACTION ARGS"; '#' starts a comment and blank lines are skipped.
//   120 tap                  a steering press that begins in frame 120
//   300 key escape           the back key ("key back" is the same)
//   310 key tab              a menu key: enter, space (which also steers), tab, shift-tab,
//                            left, right, up, down
//   315 key pause            the pause key (gamepad Start)
//   320 focus lost           the window loses the keyboard ("focus gained" gets it back)
//   400 pointer down X Y     the primary pointer, in screen pixels with y from the top
//   405 pointer move X Y
//   410 pointer up X Y
//   60 ui StartGame          a UI operation, as its button would call it
//   500 quit                 the window was closed
//   510 window minimized     the window went to the task bar ("window restored" brings it back)
//   520 window resize W H    the drawable area is now W x H pixels
// A recorded session adds lines that are not input but what it takes to play it again:
//   7 dt 0.0213              the frame's length in seconds (1 / fps when there is none)
//   7 check 5c1e0a9d3b7f2e41 a digest of what the game showed after the frame
//   900 end                  the session's last frame
// and lines without a frame number ahead of them ("seed 7"), which go to onHeaderLine.
// Frames count from 1, the first frame of the run. Lines need not be in frame order; lines of
// the same frame keep their order. A bad line is reported ("INPUT: line 3: ...") and skipped.
class ScriptedInput : public InputSource {
  public:
    struct Action {
        std::uint64_t frame = 0;
        int line = 0;
        bool isUi = false;
        InputEvent event;       // when not isUi
        std::string operation;  // when isUi
    };

    // Called with the operation's name at the start of its frame, before the frame's events.
    std::function<void(std::string_view operation)> onUiOperation;
    // When set before loading, a "ui" line naming an operation this rejects is a bad line.
    std::function<bool(std::string_view operation)> isKnownUiOperation;

    // Told of each line that starts with a word rather than a frame number: its first word and
    // the rest of the line (comments removed). Returns the problem with it, or "" when the line
    // is good. Without it such a line is a bad line.
    std::function<std::string(std::string_view name, std::string_view rest)> onHeaderLine;

    // Adds the script's actions; returns the problems found (also logged as warnings).
    std::vector<std::string> Load(std::istream& in);
    std::vector<std::string> LoadFile(const std::filesystem::path& path);

    const std::vector<Action>& actions() const { return _actions; }
    // A recorded frame length for `frame`, if the script has one.
    std::optional<double> FrameTime(std::uint64_t frame) const;
    // The recorded digest of `frame`; null when there is none.
    const std::string* Check(std::uint64_t frame) const;
    bool hasChecks() const { return !_checks.empty(); }
    // The frame of the "end" line, if there is one.
    std::optional<std::uint64_t> endFrame() const { return _endFrame; }
    // The line number of the last line read (for "the file stops at line N").
    int lastLine() const { return _lastLine; }

    // The script line that gives `event` back ("tap", "pointer down 270 480.5"), without the
    // frame number; every event a window or a source can report has one.
    static std::string LineFor(const InputEvent& event);

    // Delivers every action of `frame`, and any earlier one not yet delivered.
    void Poll(std::uint64_t frame, std::vector<InputEvent>& out) override;

  private:
    std::vector<Action> _actions;  // by frame, then by line
    std::map<std::uint64_t, double> _frameTimes;
    std::map<std::uint64_t, std::string> _checks;
    std::optional<std::uint64_t> _endFrame;
    int _lastLine = 0;
    size_t _next = 0;
};

}  // namespace engine
