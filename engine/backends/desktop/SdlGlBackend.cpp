// The real platform: an SDL window (or offscreen surface) with an OpenGL renderer and its input.
#include "engine/backends/desktop/SdlGlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>

#include "engine/backends/desktop/GlDriverPin.h"
#include "engine/backends/desktop/GlRenderer.h"
#include "engine/backends/desktop/InputTranslator.h"
#include "engine/backends/desktop/SdlWindow.h"

namespace engine {

struct SdlGlBackend::Impl {
    SdlWindow window;
    GlRenderer renderer;
    InputTranslator input;
    bool ready = false;
};

SdlGlBackend::SdlGlBackend() : _impl(std::make_unique<Impl>()) {}

SdlGlBackend::~SdlGlBackend() {
    Close();
}

bool SdlGlBackend::Open(const WindowOptions& options) {
    Close();
    if (!_impl->window.Open(options)) return false;
    if (!_impl->renderer.Init()) {
        _impl->window.Close();
        return false;
    }
    PinGlDriverUnderSanitizer();
    _impl->ready = true;
    return true;
}

void SdlGlBackend::Close() {
    if (!_impl) return;
    // GL objects go first, while their context is still there.
    _impl->renderer.Shutdown();
    _impl->input.Reset();
    _impl->window.Close();
    _impl->ready = false;
}

bool SdlGlBackend::IsOpen() const {
    return _impl->ready;
}

void SdlGlBackend::PollEvents(std::vector<InputEvent>& out) {
    if (!_impl->ready) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            _impl->window.ToggleFullscreen();
            continue;
        }
        _impl->input.Translate(event, _impl->window.WindowSize(), _impl->window.DrawableSize(),
                               out);
    }
}

void SdlGlBackend::Present() {
    if (_impl->ready) _impl->window.Swap();
}

void SdlGlBackend::Finish() {
    if (_impl->ready) glFinish();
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

void SdlGlBackend::Render(const RenderFrame& frame) {
    if (_impl->ready) _impl->renderer.Render(frame, _impl->window.DrawableSize());
}

Picture SdlGlBackend::RenderCameraToImage(const RenderFrame& frame, const CameraView& camera,
                                          int width, int height) {
    if (!_impl->ready) return {};
    return _impl->renderer.RenderCameraToImage(frame, camera, width, height);
}

void SdlGlBackend::RenderCameraToTarget(const RenderFrame& frame, const CameraView& camera) {
    if (_impl->ready) _impl->renderer.RenderCameraToTarget(frame, camera);
}

Picture SdlGlBackend::ReadScreen() {
    if (!_impl->ready) return {};
    const glm::ivec2 size = _impl->window.DrawableSize();
    return _impl->renderer.ReadPixels(0, size.x, size.y);
}

glm::ivec2 SdlGlBackend::ScreenSize() const {
    return _impl->window.DrawableSize();
}

TextureId SdlGlBackend::UploadTexture(const Picture& image) {
    return _impl->ready ? _impl->renderer.Textures().Upload(image) : NO_TEXTURE;
}

void SdlGlBackend::UpdateTexture(TextureId texture, const Picture& image) {
    if (_impl->ready) _impl->renderer.Textures().Update(texture, image);
}

void SdlGlBackend::ReleaseTexture(TextureId texture) {
    if (_impl->ready) _impl->renderer.Textures().Release(texture);
}

RenderTargetId SdlGlBackend::CreateRenderTarget(int width, int height) {
    return _impl->ready ? _impl->renderer.CreateTarget(width, height) : SCREEN_TARGET;
}

void SdlGlBackend::ReleaseRenderTarget(RenderTargetId target) {
    if (_impl->ready) _impl->renderer.ReleaseTarget(target);
}

Picture SdlGlBackend::ReadRenderTarget(RenderTargetId target) {
    return _impl->ready ? _impl->renderer.ReadTarget(target) : Picture{};
}

TextureId SdlGlBackend::RenderTargetTexture(RenderTargetId target) {
    return _impl->ready ? _impl->renderer.TargetTexture(target) : NO_TEXTURE;
}

glm::vec2 SdlGlBackend::MeasureText(std::string_view text, float fontSize, bool bold) {
    if (!_impl->ready) return {0.0f, 0.0f};
    return _impl->renderer.Texts().Measure(text, static_cast<int>(std::lround(fontSize)), bold);
}

RenderStats SdlGlBackend::LastStats() const {
    return _impl->renderer.Stats();
}

}  // namespace engine
