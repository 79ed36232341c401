// Input as the window backend reports it, free of any windowing library's types.
#pragma once

#include <cstdint>

namespace engine {

// The keys the menus and the steering read. Space and gamepad A are one key, as are the arrows
// and the d-pad.
enum class KeyCode : std::uint8_t {
    Escape,  // the back key: Escape, the Android back key, gamepad B, a scripted "key escape"
    Enter,
    Space,  // also steers, like a tap
    Tab,
    BackTab,  // Shift-Tab
    Left,
    Right,
    Up,
    Down,
    Pause,  // gamepad Start, the keyboard's Pause key, a scripted "key pause"
};

enum class InputEventType : std::uint8_t {
    PointerDown,  // left mouse button or the first finger; x, y
    PointerMove,  // x, y (also while no button is held)
    PointerUp,    // x, y
    Tap,          // a steering press that never touches the UI (a bot's, a script's "tap")
    Key,          // key: a key of KeyCode other than Escape went down
    Back,         // Escape, the Android back key or gamepad B
    Pause,        // gamepad Start or the keyboard's Pause key: pauses a run, resumes it
    Quit,         // the window was closed
    FocusLost,
    FocusGained,
    Minimized,  // the application pauses
    Restored,   // the application resumes
    Resized,    // width, height: the new screen size
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    // Screen pixels, y from the top: the same pixels the renderer's ScreenSize() counts.
    float x = 0.0f;
    float y = 0.0f;
    int width = 0;
    int height = 0;
    KeyCode key = KeyCode::Enter;
};

// An event that carries no more than its type.
inline InputEvent SimpleInput(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}

// A pointer event at a position in screen pixels.
inline InputEvent PointerInput(InputEventType type, float x, float y) {
    InputEvent e = SimpleInput(type);
    e.x = x;
    e.y = y;
    return e;
}

}  // namespace engine
