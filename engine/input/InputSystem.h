// The frame's input: applies the events since the previous frame; the Input facade reads it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/InputSource.h"

namespace engine {

// At the start of each frame the system forgets the previous frame's edges, asks its sources
// for this frame's events, and applies them together with the ones pushed since the last frame,
// in order. So "began this frame" and "ended this frame" are exact, and:
// - a press and its release in the same frame report both Down and Up (and not held);
// - two presses in one frame are one press;
// - a press while the pointer is already held, or a release while it is not, is ignored.
// Losing the window's focus ends a press, since the release may never reach the window; losing
// and gaining it reach the components as OnApplicationFocus. Minimized and Restored pause and
// resume the application (OnApplicationPause); Resized resizes the screen; Quit
// asks the application to quit.
class InputSystem : public EngineSystem {
  public:
    InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Joins the engine's frame and becomes what Input reads. Also installs this system's Screen
    // unless the engine already has one. The system must outlive the engine or be uninstalled.
    void Install(Engine& engine);
    void Uninstall();

    // Sources are asked in the order they were added; they are not owned.
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);
    // Queued for the next frame's input phase.
    void Push(const InputEvent& event);
    // The UI's way in: told of every pointer event as it is applied, in order (a down only when
    // it begins a press, an up only when it ends one). Returning true for a down means the UI
    // took the press, which consumes it as ConsumePointerPress() does. Without a listener the
    // UI system may instead read the edges after this system's BeginFrame.
    void SetPointerListener(std::function<bool(const InputEvent&)> listener) {
        _pointerListener = std::move(listener);
    }
    // The menus' way in: told of every key as it is applied, in order. Returning true means a
    // menu used the key; Space taken that way does not steer.
    void SetKeyListener(std::function<bool(KeyCode)> listener) {
        _keyListener = std::move(listener);
    }

    void BeginFrame() override;

    bool pointerDown() const { return _pointerDown; }
    bool pointerHeld() const { return _pointerHeld; }
    bool pointerUp() const { return _pointerUp; }
    // Screen pixels, y from the top, as the events carry them.
    const Vector2& pointerPosition() const { return _pointerPosition; }
    // A tap, or Space, began this frame; a menu may have taken the Space (tapConsumed).
    bool tapDown() const { return _tapDown; }
    bool tapConsumed() const { return _tapConsumed; }
    // A pointer press no UI took, or a tap no menu took: the runner's steering press.
    bool steerDown() const {
        return (_pointerDown && !_pressConsumed) || (_tapDown && !_tapConsumed);
    }
    bool keyDown(KeyCode key) const { return (_keysDown & KeyBit(key)) != 0; }
    bool backDown() const { return _backDown; }
    bool pauseDown() const { return _pauseDown; }
    bool hasFocus() const { return _hasFocus; }

    void ConsumePointerPress() { _pressConsumed = true; }
    bool pointerPressConsumed() const { return _pressConsumed; }

    Screen& screen() { return _screen; }

  private:
    static std::uint32_t KeyBit(KeyCode key) { return 1u << static_cast<unsigned>(key); }
    void Apply(const InputEvent& event);

    Engine* _engine = nullptr;
    Screen _screen;
    std::vector<InputSource*> _sources;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _applying;
    std::function<bool(const InputEvent&)> _pointerListener;
    std::function<bool(KeyCode)> _keyListener;
    Vector2 _pointerPosition{0.0f};
    bool _pointerDown = false;
    bool _pointerHeld = false;
    bool _pointerUp = false;
    bool _tapDown = false;
    bool _tapConsumed = false;
    std::uint32_t _keysDown = 0;
    bool _backDown = false;
    bool _pauseDown = false;
    bool _pressConsumed = false;
    bool _hasFocus = true;
};

}  // namespace engine
