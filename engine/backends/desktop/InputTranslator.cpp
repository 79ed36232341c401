// Turns SDL events into the engine's input events: one pointer, keys, back, pause, quit and window
// changes.
#include "engine/backends/desktop/InputTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Turns one SDL event at a time into at most one engine event, appended to the caller's list. Key
// presses and gamepad buttons go through the two lookup tables, pointer positions are brought to
// drawable pixels, and window events become plain notices. Between calls the class remembers which
// finger drives the pointer, whether the window was minimized and which controllers it opened.
// Reset closes those controllers and puts the rest back to its starting state.
InputEvent Key(KeyCode key) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.key = key;
    return e;
}

// The keyboard's menu and steering keys; Shift-Tab is a key of its own.
const std::pair<SDL_Keycode, KeyCode> KEYS[] = {
    {SDLK_SPACE, KeyCode::Space}, {SDLK_RETURN, KeyCode::Enter}, {SDLK_KP_ENTER, KeyCode::Enter},
    {SDLK_TAB, KeyCode::Tab},     {SDLK_LEFT, KeyCode::Left},    {SDLK_RIGHT, KeyCode::Right},
    {SDLK_UP, KeyCode::Up},       {SDLK_DOWN, KeyCode::Down},
};

// The gamepad's A is the Space bar and its d-pad the arrow keys.
const std::pair<int, KeyCode> PAD_KEYS[] = {
    {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::Down},
};

// Scans the table in order and writes key only on a match, so the caller must go by the result.
// Code is deduced from both the table and the argument, so the argument needs exactly the table's
// key type.
template <class Code, size_t N>
bool Lookup(const std::pair<Code, KeyCode> (&table)[N], Code code, KeyCode& key) {
    for (const auto& [from, to] : table) {
        if (from != code) continue;
        key = to;
        return true;
    }
    return false;
}

}  // namespace

void InputTranslator::Translate(const SDL_Event& event, const glm::ivec2& windowSize,
                                const glm::ivec2& drawableSize, std::vector<InputEvent>& out) {
    // On a high-density display the drawable has more pixels than the window has units: a window
    // 800 wide with a drawable of 1600 gives sx = 2, and a click at x = 100 lands on pixel 200. A
    // window size of 0 falls back to 1 instead of dividing by zero.
    const float sx = windowSize.x > 0
                         ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x)
                         : 1.0f;
    const float sy = windowSize.y > 0
                         ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y)
                         : 1.0f;
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(SimpleInput(InputEventType::Quit));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events below already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            out.push_back(PointerInput(
                event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                  : InputEventType::PointerUp,
                static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy));
            break;
        // Moves are passed on whether or not a button is held, so hovering reaches the engine too.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(PointerInput(InputEventType::PointerMove,
                                       static_cast<float>(event.motion.x) * sx,
                                       static_cast<float>(event.motion.y) * sy));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The counterpart of the mouse check above: touches that SDL makes up from the mouse
            // are dropped, as the mouse events already produce the pointer input.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            // Finger positions are fractions of the window.
            const float x = event.tfinger.x * static_cast<float>(drawableSize.x);
            // A fraction of 0.5 on a drawable 720 high gives 360, already in pixels, so sx and sy
            // must not be applied here.
            const float y = event.tfinger.y * static_cast<float>(drawableSize.y);
            if (event.type == SDL_FINGERDOWN) {
                // A second finger cannot take over: while finger 3 is down, the down, motion and
                // up of finger 5 all end without an event.
                if (_fingerDown) break;
                _fingerDown = true;
                _finger = finger;
                out.push_back(PointerInput(InputEventType::PointerDown, x, y));
            } else if (_fingerDown && finger == _finger) {
                if (event.type == SDL_FINGERUP) {
                    // _finger keeps the old id, but it is compared only while _fingerDown is set.
                    _fingerDown = false;
                    out.push_back(PointerInput(InputEventType::PointerUp, x, y));
                } else {
                    out.push_back(PointerInput(InputEventType::PointerMove, x, y));
                }
            }
            break;
        }
        case SDL_KEYDOWN: {
            // A held key counts once. Releases have no case here, so they produce nothing.
            if (event.key.repeat) break;
            KeyCode key = KeyCode::Enter;
            if (Lookup(KEYS, event.key.keysym.sym, key)) {
                // The lookup cannot see modifiers, so Shift is tested afterwards. KMOD_SHIFT
                // combines the left and right Shift bits, hence a mask test and not a comparison.
                if (key == KeyCode::Tab && (event.key.keysym.mod & KMOD_SHIFT) != 0)
                    key = KeyCode::BackTab;
                out.push_back(Key(key));
            }
            // Neither these keys nor Pause are in KEYS, so one press never adds two events.
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                out.push_back(SimpleInput(InputEventType::Back));
            }
            if (event.key.keysym.sym == SDLK_PAUSE)
                out.push_back(SimpleInput(InputEventType::Pause));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (pad) {
                // In the added event cdevice.which is a device index, but in the removed event it
                // is an instance id. The instance id is therefore read from the opened pad, so
                // that removal can find it in the list.
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // Opening a controller that is already open returns the same one, so the list is
                // searched first to hold each id once.
                if (std::find(_gamepads.begin(), _gamepads.end(), id) == _gamepads.end())
                    _gamepads.push_back(id);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // The lookup gives null for a controller that is not open, for example because opening
            // it failed, and then there is nothing to close.
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
                SDL_GameControllerClose(pad);
            }
            std::erase(_gamepads, event.cdevice.which);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            KeyCode key = KeyCode::Enter;
            // The button arrives as a Uint8 while PAD_KEYS is keyed by int; without the cast Code
            // would be deduced as two different types and the call would not compile.
            if (Lookup(PAD_KEYS, static_cast<int>(event.cbutton.button), key))
                out.push_back(Key(key));
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                out.push_back(SimpleInput(InputEventType::Back));
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                out.push_back(SimpleInput(InputEventType::Pause));
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.push_back(SimpleInput(InputEventType::FocusLost));
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(SimpleInput(InputEventType::FocusGained));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimized = true;
                    out.push_back(SimpleInput(InputEventType::Minimized));
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // A window also "restores" from maximized; only coming back from the task
                    // bar resumes the game.
                    if (!_minimized) break;
                    _minimized = false;
                    out.push_back(SimpleInput(InputEventType::Restored));
                    break;
                // SDL sends this for size changes made by the program as well as by the user. The
                // engine event carries drawable pixels, not the window units found in the SDL
                // event.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    InputEvent e = SimpleInput(InputEventType::Resized);
                    e.width = drawableSize.x;
                    e.height = drawableSize.y;
                    out.push_back(e);
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Must run while SDL is still up. A finger that stays on the screen across the reset is ignored
// until it is put down anew, because its later motion and up events find _fingerDown false.
void InputTranslator::Reset() {
    for (const std::int32_t id : _gamepads) {
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id))
            SDL_GameControllerClose(pad);
    }
    _gamepads.clear();
    _fingerDown = false;
    _finger = -1;
    _minimized = false;
}

}  // namespace engine
