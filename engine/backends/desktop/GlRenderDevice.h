// A render device drawn by the OpenGL renderer, for a window or canvas that holds its context.
#pragma once

#include <memory>

#include "engine/platform/RenderDevice.h"

namespace engine {

class GlRenderer;

// Everything a render device does goes to the renderer while the device is ready; before that
// (no context yet, or one that is gone) drawing does nothing and what is asked for comes back
// empty. The window or canvas below owns the context: it starts the renderer once its context
// is current, marks the device ready, and shuts the renderer down before the context goes.
class GlRenderDevice : public RenderDevice {
  public:
    GlRenderDevice();
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    void Render(const RenderFrame& frame) override;
    Picture RenderCameraToImage(const RenderFrame& frame, const CameraView& camera, int width,
                                int height) override;
    void RenderCameraToTarget(const RenderFrame& frame, const CameraView& camera) override;
    Picture ReadScreen() override;
    // The drawable's pixels: the window's and the renderer's screen are the same.
    glm::ivec2 ScreenSize() const override;
    TextureId UploadTexture(const Picture& image) override;
    void UpdateTexture(TextureId texture, const Picture& image) override;
    void ReleaseTexture(TextureId texture) override;
    RenderTargetId CreateRenderTarget(int width, int height) override;
    void ReleaseRenderTarget(RenderTargetId target) override;
    Picture ReadRenderTarget(RenderTargetId target) override;
    TextureId RenderTargetTexture(RenderTargetId target) override;
    glm::vec2 MeasureText(std::string_view text, float fontSize, bool bold) override;
    RenderStats LastStats() const override;

  protected:
    // The pixels the context draws into.
    virtual glm::ivec2 DrawableSize() const = 0;

    GlRenderer& Renderer() { return *_renderer; }
    bool Ready() const { return _ready; }
    void SetReady(bool ready) { _ready = ready; }

  private:
    std::unique_ptr<GlRenderer> _renderer;
    bool _ready = false;
};

}  // namespace engine
