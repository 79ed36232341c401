// A headless run's input read from a file: one action a line, delivered in its frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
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

    // Adds the script's actions; returns the problems found (also logged as warnings).
    std::vector<std::string> Load(std::istream& in);
    std::vector<std::string> LoadFile(const std::filesystem::path& path);

    const std::vector<Action>& actions() const { return _actions; }

    // Delivers every action of `frame`, and any earlier one not yet delivered.
    void Poll(std::uint64_t frame, std::vector<InputEvent>& out) override;

  private:
    std::vector<Action> _actions;  // by frame, then by line
    size_t _next = 0;
};

}  // namespace engine
