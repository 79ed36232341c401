// Puts made-up SDL events on SDL's queue, so tests drive the real event path without a person.
#include "tests/support/SdlTestEvents.h"

#include <SDL.h>

namespace engine {

// Builds SDL events by hand and queues them, so the program's own event handling reads them as if
// they came from a device. Each method starts from a zeroed event, fills in the fields for its
// kind and pushes it; SDL copies the event, so the local one may go. Only the queue changes: SDL's
// own keyboard and mouse state stays as it was, and code that polls that state does not see these
// events. Fields not set here, such as the window id, stay zero.
void SdlTestEvents::PushKey(Key key, bool down, bool repeat, bool shift) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // SDL marks the key-downs of a held key with a nonzero repeat, which lets a handler tell them
    // from the first press.
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    switch (key) {
        case Key::Space:
            // Both the symbol and the scancode are set for every key, so a handler may look at
            // either.
            e.key.keysym.sym = SDLK_SPACE;
            e.key.keysym.scancode = SDL_SCANCODE_SPACE;
            break;
        case Key::Escape:
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            break;
        case Key::Pause:
            e.key.keysym.sym = SDLK_PAUSE;
            e.key.keysym.scancode = SDL_SCANCODE_PAUSE;
            break;
        case Key::F11:
            e.key.keysym.sym = SDLK_F11;
            e.key.keysym.scancode = SDL_SCANCODE_F11;
            break;
        case Key::Other:
            // Q stands in for a key without an enumerator of its own.
            e.key.keysym.sym = SDLK_q;
            e.key.keysym.scancode = SDL_SCANCODE_Q;
            break;
        case Key::Enter:
            e.key.keysym.sym = SDLK_RETURN;
            e.key.keysym.scancode = SDL_SCANCODE_RETURN;
            break;
        case Key::Tab:
            e.key.keysym.sym = SDLK_TAB;
            e.key.keysym.scancode = SDL_SCANCODE_TAB;
            break;
        case Key::Up:
            e.key.keysym.sym = SDLK_UP;
            e.key.keysym.scancode = SDL_SCANCODE_UP;
            break;
    }
    SDL_PushEvent(&e);
}

void SdlTestEvents::PushMouseButton(int x, int y, bool down, bool left, bool fromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SDL gives this id to mouse events it makes up from touches, so a handler that also takes
    // finger events can drop the copy and not act twice.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    // Anything but left is the right button; the middle one cannot be sent.
    e.button.button = static_cast<Uint8>(left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void SdlTestEvents::PushMouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The relative movement and the held-button mask stay zero, so a drag has to be recognised
    // from the button events around it.
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void SdlTestEvents::PushFinger(std::int64_t finger, float x, float y, Finger phase) {
    SDL_Event e{};
    // Down and Up are tested by name; the remaining phase, Move, becomes motion.
    e.type = phase == Finger::Down ? SDL_FINGERDOWN
             : phase == Finger::Up ? SDL_FINGERUP
                                   : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    // The id ties the events of one finger together: its Down, Move and Up need the same value,
    // and two fingers at once need different ones.
    e.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

void SdlTestEvents::PushWindow(WindowChange change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    switch (change) {
        case WindowChange::FocusLost:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case WindowChange::FocusGained:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case WindowChange::Minimized:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowChange::Restored:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
        case WindowChange::Maximized:
            e.window.event = SDL_WINDOWEVENT_MAXIMIZED;
            break;
        case WindowChange::SizeChanged:
            // Only the notice is sent. The window keeps its size and the event's width and height
            // stay zero, so a handler has to ask the window itself.
            e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            break;
    }
    SDL_PushEvent(&e);
}

void SdlTestEvents::PushPadButton(PadButton button) {
    SDL_Event e{};
    // Presses only; no release follows, so a button that acts on release is not triggered.
    e.type = SDL_CONTROLLERBUTTONDOWN;
    switch (button) {
        case PadButton::A:
            e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
            break;
        case PadButton::B:
            e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
            break;
        case PadButton::X:
            e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
            break;
        case PadButton::DpadDown:
            e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            break;
        case PadButton::Start:
            e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
            break;
    }
    e.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

void SdlTestEvents::PushQuit() {
    SDL_Event e{};
    // Asks for the end like a closed window would; nothing stops until the program takes the event
    // from the queue.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace engine
