// The real platform: an SDL window (or offscreen surface) with an OpenGL renderer and its input.
#pragma once

#include <memory>
#include <vector>

#include "engine/backends/desktop/GlRenderDevice.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Window.h"

namespace engine {

class SdlGlBackend final : public GlRenderDevice, public Window {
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
    // The window's screen and the renderer's are the same drawable.
    glm::ivec2 ScreenSize() const override { return GlRenderDevice::ScreenSize(); }

  private:
    glm::ivec2 DrawableSize() const override;

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
