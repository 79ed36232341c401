// The static input facade over the current engine's input system.
#include "engine/input/Input.h"

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Answers the game's input questions by looking up the current engine's InputSystem on each call,
// keeping no state here. With no engine or no such service System() gives null, and the queries
// then return false or a zero position. The answers come from flags that InputSystem::BeginFrame
// resets and fills, so they stay put between two input phases.
InputSystem* System() {
    return Engine::HasCurrent() ? Engine::Current().Service<InputSystem>() : nullptr;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* input = System();
    return button == 0 && input && input->pointerDown();
}

bool Input::GetMouseButton(int button) {
    const InputSystem* input = System();
    return button == 0 && input && input->pointerHeld();
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* input = System();
    return button == 0 && input && input->pointerUp();
}

Vector3 Input::mousePosition() {
    const InputSystem* input = System();
    if (!input) return Vector3(0.0f);
    // Events count rows from the top; the game counts them from the bottom like its viewports.
    const Vector2& p = input->pointerPosition();
    // On a screen 1920 pixels high, an event at y = 100 from the top reads as 1820 from the
    // bottom.
    return {p.x, static_cast<float>(Screen::height()) - p.y, 0.0f};
}

bool Input::GetTapDown() {
    const InputSystem* input = System();
    return input && input->tapDown();
}

bool Input::GetSteerDown() {
    const InputSystem* input = System();
    return input && input->steerDown();
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* input = System();
    if (!input) return false;
    // The back key and pause have flags of their own, set by the Back and Pause events, so they
    // are not looked up in the key set.
    switch (key) {
        case KeyCode::Escape:
            return input->backDown();
        case KeyCode::Pause:
            return input->pauseDown();
        default:
            return input->keyDown(key);
    }
}

void Input::ConsumePointerPress() {
    // BeginFrame clears the consumed mark, so this has to be called in the same frame as the
    // press.
    if (InputSystem* input = System()) input->ConsumePointerPress();
}

bool Input::pointerPressConsumed() {
    const InputSystem* input = System();
    return input && input->pointerPressConsumed();
}

}  // namespace engine
