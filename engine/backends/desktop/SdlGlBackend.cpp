// The real platform: an SDL window (or offscreen surface) with an OpenGL renderer and its input.
#include "engine/backends/desktop/SdlGlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/backends/desktop/GlDriverPin.h"
#include "engine/backends/desktop/GlRenderer.h"
#include "engine/backends/desktop/InputTranslator.h"
#include "engine/backends/desktop/SdlWindow.h"

namespace engine {

// Joins a window, its GL renderer and the input translator into one lifetime. Open brings up the
// window, then the renderer, then the ready flag, and Close takes the renderer down before the
// window. Polling, presenting and finishing do nothing until the flag is set, while the size,
// placement and fullscreen calls go straight to the window object.
struct SdlGlBackend::Impl {
    SdlWindow window;
    InputTranslator input;
};

SdlGlBackend::SdlGlBackend() : _impl(std::make_unique<Impl>()) {}

// The body runs before _impl and the base class are destroyed, so the renderer is shut down while
// the window still exists.
SdlGlBackend::~SdlGlBackend() {
    Close();
}

bool SdlGlBackend::Open(const WindowOptions& options) {
    // A second Open therefore replaces the first window.
    Close();
    if (!_impl->window.Open(options)) return false;
    if (!Renderer().Init()) {
        // A renderer that fails to start leaves no window behind.
        _impl->window.Close();
        return false;
    }
    PinGlDriverUnderSanitizer();
    SetReady(true);
    return true;
}

void SdlGlBackend::Close() {
    if (!_impl) return;
    // GL objects go first, while their context is still there.
    Renderer().Shutdown();
    _impl->input.Reset();
    _impl->window.Close();
    SetReady(false);
}

bool SdlGlBackend::IsOpen() const {
    return Ready();
}

void SdlGlBackend::PollEvents(std::vector<InputEvent>& out) {
    if (!Ready()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Key repeats of F11 fall through to the translator, which drops them, so holding the key
        // toggles once.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            _impl->window.ToggleFullscreen();
            continue;
        }
        // The sizes are asked for each event, because an F11 handled earlier in this loop may have
        // changed them.
        _impl->input.Translate(event, _impl->window.WindowSize(), _impl->window.DrawableSize(),
                               out);
    }
}

void SdlGlBackend::Present() {
    if (Ready()) _impl->window.Swap();
}

void SdlGlBackend::Finish() {
    if (Ready()) glFinish();
}

void SdlGlBackend::ToggleFullscreen() {
    _impl->window.ToggleFullscreen();
}

bool SdlGlBackend::IsFullscreen() const {
    return _impl->window.IsFullscreen();
}

std::optional<WindowPlace> SdlGlBackend::Placement() const {
    return _impl->window.Placement();
}

glm::ivec2 SdlGlBackend::WindowSize() const {
    return _impl->window.WindowSize();
}

glm::ivec2 SdlGlBackend::DrawableSize() const {
    return _impl->window.DrawableSize();
}

}  // namespace engine
