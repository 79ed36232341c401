// What the game asks about input this frame: the pointer, the steering tap, the back key.
#pragma once

#include "engine/Math.h"
#include "engine/input/InputEvents.h"

namespace engine {

// Reads the current engine's InputSystem; without one, nothing is ever pressed. Every answer
// holds for the whole frame: it is what happened between the previous frame's input phase and
// this one's.
//
// Steering and the UI share one pointer. The UI hit-tests each press, either as the input system
// applies it (InputSystem::SetPointerListener) or after the input phase (a UI system added to
// the engine after the input system), and the press is consumed when it lands on a button.
// GetMouseButtonDown still reports that press (the carousel's drag reads the raw pointer), but
// GetSteerDown does not, so pressing "Start" does not also swap the runner's diagonal. A tap
// (a scripted "tap", the bot's) never touches the UI and always steers. Space (and gamepad A)
// steers the same way unless a menu's focus took it to press a button.
class Input {
  public:
    // Only button 0, the primary pointer (left mouse button or the first finger), exists.
    static bool GetMouseButtonDown(int button);  // a press began this frame
    static bool GetMouseButton(int button);      // held at the end of this frame's events
    static bool GetMouseButtonUp(int button);    // a press ended this frame
    // Pixels with the origin at the bottom left of the screen, z 0.
    static Vector3 mousePosition();

    static bool GetTapDown();
    // A pointer press that no UI element took, or a tap, began this frame.
    static bool GetSteerDown();
    // The key went down this frame (Escape: the back key).
    static bool GetKeyDown(KeyCode key);

    // The UI took this frame's pointer press.
    static void ConsumePointerPress();
    static bool pointerPressConsumed();
};

}  // namespace engine
