// Input as the window backend reports it, free of any windowing library's types.
#pragma once

#include <cstdint>

namespace engine {

enum class InputEventType : std::uint8_t {
    PointerDown,  // left mouse button or the first finger; x, y
    PointerMove,  // x, y (also while no button is held)
    PointerUp,    // x, y
    Tap,          // Space or gamepad A: steers without pressing any UI
    Back,         // Escape, the Android back key or gamepad B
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
};

}  // namespace engine
