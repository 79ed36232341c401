// The OpenGL renderer behind the render device of a window or a canvas.
#include "engine/backends/desktop/GlRenderDevice.h"

#include <cmath>

#include "engine/backends/desktop/GlRenderer.h"

namespace engine {

// Only creates the renderer object; the device stays not ready until the derived class calls
// SetReady.
GlRenderDevice::GlRenderDevice() : _renderer(std::make_unique<GlRenderer>()) {}

// Defined here because destroying the unique_ptr needs the complete GlRenderer, which the header
// only declares.
GlRenderDevice::~GlRenderDevice() = default;

// The size is asked for on each call, so a resized drawable is followed from the next frame.
void GlRenderDevice::Render(const RenderFrame& frame) {
    if (_ready) _renderer->Render(frame, DrawableSize());
}

Picture GlRenderDevice::RenderCameraToImage(const RenderFrame& frame, const CameraView& camera,
                                            int width, int height) {
    if (!_ready) return {};
    return _renderer->RenderCameraToImage(frame, camera, width, height);
}

// No drawable size is passed on: the renderer takes it from the target the camera names.
void GlRenderDevice::RenderCameraToTarget(const RenderFrame& frame, const CameraView& camera) {
    if (_ready) _renderer->RenderCameraToTarget(frame, camera);
}

Picture GlRenderDevice::ReadScreen() {
    if (!_ready) return {};
    const glm::ivec2 size = DrawableSize();
    // Framebuffer 0 is the context's own, the one Render draws the screen into.
    return _renderer->ReadPixels(0, size.x, size.y);
}

glm::ivec2 GlRenderDevice::ScreenSize() const {
    return _ready ? DrawableSize() : glm::ivec2{0, 0};
}

TextureId GlRenderDevice::UploadTexture(const Picture& image) {
    return _ready ? _renderer->Textures().Upload(image) : NO_TEXTURE;
}

void GlRenderDevice::UpdateTexture(TextureId texture, const Picture& image) {
    if (_ready) _renderer->Textures().Update(texture, image);
}

// A release that comes once the device is no longer ready is dropped; the renderer's shutdown
// clears its textures itself.
void GlRenderDevice::ReleaseTexture(TextureId texture) {
    if (_ready) _renderer->Textures().Release(texture);
}

// SCREEN_TARGET doubles as the failure value, the same one the renderer returns when it cannot
// create the target.
RenderTargetId GlRenderDevice::CreateRenderTarget(int width, int height) {
    return _ready ? _renderer->CreateTarget(width, height) : SCREEN_TARGET;
}

void GlRenderDevice::ReleaseRenderTarget(RenderTargetId target) {
    if (_ready) _renderer->ReleaseTarget(target);
}

Picture GlRenderDevice::ReadRenderTarget(RenderTargetId target) {
    return _ready ? _renderer->ReadTarget(target) : Picture{};
}

TextureId GlRenderDevice::RenderTargetTexture(RenderTargetId target) {
    return _ready ? _renderer->TargetTexture(target) : NO_TEXTURE;
}

glm::vec2 GlRenderDevice::MeasureText(std::string_view text, float fontSize, bool bold) {
    if (!_ready) return {0.0f, 0.0f};
    // Text is measured at whole sizes, so 13.5 is measured as 14 and 13.4 as 13.
    return _renderer->Texts().Measure(text, static_cast<int>(std::lround(fontSize)), bold);
}

RenderStats GlRenderDevice::LastStats() const {
    // Needs no ready check, since the renderer object lives as long as the device.
    return _renderer->Stats();
}

}  // namespace engine
