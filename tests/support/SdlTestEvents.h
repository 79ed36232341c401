// Puts made-up SDL events on SDL's queue, so tests drive the real event path without a person.
#pragma once

#include <cstdint>

namespace engine {

class SdlTestEvents {
  public:
    enum class Key : std::uint8_t { Space, Escape, F11, Other, Enter, Tab, Up, Pause };
    enum class Finger : std::uint8_t { Down, Move, Up };
    enum class WindowChange : std::uint8_t {
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        Maximized,
        SizeChanged
    };
    enum class PadButton : std::uint8_t { A, B, X, DpadDown, Start };

    static void PushKey(Key key, bool down, bool repeat = false, bool shift = false);
    // Window units (not pixels), as SDL reports the mouse. fromTouch marks the copy of a touch.
    static void PushMouseButton(int x, int y, bool down, bool left = true, bool fromTouch = false);
    static void PushMouseMotion(int x, int y);
    // x, y are fractions of the window.
    static void PushFinger(std::int64_t finger, float x, float y, Finger phase);
    static void PushWindow(WindowChange change);
    static void PushPadButton(PadButton button);
    static void PushQuit();
};

}  // namespace engine
