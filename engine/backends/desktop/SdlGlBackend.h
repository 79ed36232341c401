// The real platform: an SDL window (or offscreen surface) with an OpenGL renderer and its input.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/Window.h"

namespace engine {

class SdlGlBackend final : public RenderDevice, public Window {
  public:
    SdlGlBackend();
    ~SdlGlBackend() override;
    SdlGlBackend(const SdlGlBackend&) = delete;
    SdlGlBackend& operator=(const SdlGlBackend&) = delete;

    // Open is false, with "RENDER:" warnings, when no GL 3.3 context can be had (no display, no
    // llvmpipe).
    bool Open(const WindowOptions& options) override;
    void Close() override;
    bool IsOpen() const override;

    // Appends this frame's input; F11 toggles fullscreen here and is not passed on.
    void PollEvents(std::vector<InputEvent>& out) override;
    void Present() override;
    void ToggleFullscreen() override;
    bool IsFullscreen() const override;
    std::optional<WindowPlace> Placement() const override;
    // Waits until the GPU has finished the frame (for timing).
    void Finish();
    // In window units, which SDL reports the mouse in; ScreenSize is in pixels.
    glm::ivec2 WindowSize() const;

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

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
