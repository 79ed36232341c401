// The screen size service and the static facade over the current engine's.
#include "engine/Screen.h"

#include "engine/Check.h"
#include "engine/Engine.h"

namespace engine {

// Size queries look up the current engine's Screen on each call and fall back to the defaults when
// there is none, while SetResolution requires one.
Screen* Screen::Current() {
    return Engine::HasCurrent() ? Engine::Current().Service<Screen>() : nullptr;
}

int Screen::width() {
    const Screen* screen = Current();
    return screen ? screen->_width : DEFAULT_WIDTH;
}

int Screen::height() {
    const Screen* screen = Current();
    return screen ? screen->_height : DEFAULT_HEIGHT;
}

void Screen::SetResolution(int width, int height) {
    Screen* screen = Current();
    UA_CHECK(screen, "install a Screen (InputSystem::Install provides one) before resizing it");
    screen->Resize(width, height);
}

void Screen::Resize(int width, int height) {
    // One bad side drops the whole size: 800 x 0 changes neither value.
    if (width <= 0 || height <= 0) return;
    _width = width;
    _height = height;
}

}  // namespace engine
