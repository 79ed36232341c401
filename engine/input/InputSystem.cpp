// The frame's input: events since the previous frame applied at its start.
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/Check.h"

namespace engine {

// Turns queued and polled events into the input state of one frame. Install registers the system
// with the engine and publishes it as a service; after that each BeginFrame clears the one-frame
// flags, gathers events from Push and from the sources, and runs them through Apply in order.
// Apply updates the flags, calls the pointer and key listeners, and forwards quit, focus, pause
// and resize to the engine. The held state and the position of the pointer last from frame to
// frame.
InputSystem::InputSystem() {
    // A frame's events: a few taps and keys, or a burst of pointer moves from a window.
    constexpr size_t ROOM = 64;
    _queue.reserve(ROOM);
    _applying.reserve(ROOM);
}

void InputSystem::Install(Engine& engine) {
    UA_CHECK(_engine == nullptr, "uninstall the input system before installing it again");
    _engine = &engine;
    engine.AddSystem(this);
    engine.Provide<InputSystem>(this);
    // Its own Screen is only a fallback: one that is already provided stays in place.
    if (engine.Service<Screen>() == nullptr) engine.Provide<Screen>(&_screen);
}

void InputSystem::Uninstall() {
    if (!_engine) return;
    _engine->RemoveSystem(this);
    // Withdraws a service only if it is still this object's, so a replacement provided since
    // Install survives.
    if (_engine->Service<InputSystem>() == this) _engine->Provide<InputSystem>(nullptr);
    if (_engine->Service<Screen>() == &_screen) _engine->Provide<Screen>(nullptr);
    _engine = nullptr;
}

void InputSystem::AddSource(InputSource* source) {
    UA_CHECK(source, "pass an input source that exists");
    // Adding a source twice has no effect; otherwise it would be polled twice a frame and its
    // events doubled.
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end())
        _sources.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

void InputSystem::Push(const InputEvent& event) {
    _queue.push_back(event);
}

void InputSystem::BeginFrame() {
    // _pointerHeld is left alone, so a press lasting three frames is down in the first and held
    // until it lifts.
    _pointerDown = false;
    _pointerUp = false;
    _tapDown = false;
    _tapConsumed = false;
    _keysDown = 0;
    _backDown = false;
    _pauseDown = false;
    _pressConsumed = false;

    // Events pushed between frames happened before anything a source reports for this frame.
    _applying.swap(_queue);
    // The swap returns the buffer emptied last frame, so both vectors keep their storage. An event
    // pushed by a listener during Apply lands in _queue and waits for the next frame.
    _queue.clear();
    const std::uint64_t frame = _engine ? _engine->frameCount() : 0;
    // Sources append in the order they were added, after the pushed events.
    for (InputSource* source : _sources) source->Poll(frame, _applying);
    for (const InputEvent& event : _applying) Apply(event);
    _applying.clear();
}

void InputSystem::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
            _pointerPosition = {event.x, event.y};
            // A second press while one is held moves the position but starts no new press and does
            // not reach the listener.
            if (_pointerHeld) break;
            _pointerHeld = true;
            _pointerDown = true;
            if (_pointerListener && _pointerListener(event)) _pressConsumed = true;
            break;
        case InputEventType::PointerMove:
            _pointerPosition = {event.x, event.y};
            if (_pointerListener) _pointerListener(event);
            break;
        case InputEventType::PointerUp:
            _pointerPosition = {event.x, event.y};
            // A release without a press, such as one arriving after FocusLost has already ended
            // it, only moves the position.
            if (!_pointerHeld) break;
            _pointerHeld = false;
            _pointerUp = true;
            if (_pointerListener) _pointerListener(event);
            break;
        case InputEventType::Tap:
            _tapDown = true;
            break;
        case InputEventType::Key:
            // Escape sent as a Key acts like Back and is not offered to the key listener.
            if (event.key == KeyCode::Escape) {
                _backDown = true;
                break;
            }
            _keysDown |= KeyBit(event.key);
            if (event.key == KeyCode::Space) _tapDown = true;
            // The listener hears the other keys too, but its answer matters only for Space, which
            // also counts as a tap: a menu that takes it stops it from steering.
            if (_keyListener && _keyListener(event.key) && event.key == KeyCode::Space)
                _tapConsumed = true;
            break;
        case InputEventType::Back:
            _backDown = true;
            break;
        case InputEventType::Pause:
            _pauseDown = true;
            break;
        case InputEventType::Quit:
            if (_engine) _engine->quitRequested = true;
            break;
        case InputEventType::FocusLost:
            _hasFocus = false;
            if (_engine) _engine->SetApplicationFocused(false);
            // The release may never arrive once focus is gone, so the press ends here. The
            // listener gets a PointerUp at the last known position, since the focus event carries
            // none.
            if (_pointerHeld) {
                _pointerHeld = false;
                _pointerUp = true;
                InputEvent up = event;
                up.type = InputEventType::PointerUp;
                up.x = _pointerPosition.x;
                up.y = _pointerPosition.y;
                if (_pointerListener) _pointerListener(up);
            }
            break;
        case InputEventType::FocusGained:
            _hasFocus = true;
            if (_engine) _engine->SetApplicationFocused(true);
            break;
        case InputEventType::Minimized:
            if (_engine) _engine->SetApplicationPaused(true);
            break;
        case InputEventType::Restored:
            if (_engine) _engine->SetApplicationPaused(false);
            break;
        case InputEventType::Resized:
            // Resizes whichever Screen the engine provides, which need not be _screen.
            if (Screen* screen = _engine ? _engine->Service<Screen>() : nullptr)
                screen->Resize(event.width, event.height);
            break;
    }
}

}  // namespace engine
