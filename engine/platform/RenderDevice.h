// What the engine asks of a renderer: draw a frame, draw a camera into a picture, hold textures.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/render/Picture.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // Every camera by depth (off-screen ones into their targets), then the UI over the screen.
    virtual void Render(const RenderFrame& frame) = 0;
    // One camera drawn into an off-screen picture of width x height pixels; the UI is not in it.
    // The target is kept and reused while the size stays the same.
    virtual Picture RenderCameraToImage(const RenderFrame& frame, const CameraView& camera,
                                        int width, int height) = 0;
    // One camera drawn into its own off-screen target (camera.target), cleared first; the screen
    // and the UI are left as they are. A camera that draws to the screen, or into a target that
    // does not exist, draws nothing (a "RENDER:" warning).
    virtual void RenderCameraToTarget(const RenderFrame& frame, const CameraView& camera) = 0;
    // The screen as last rendered, row 0 at the top.
    virtual Picture ReadScreen() = 0;
    // Screen size in pixels: what the UI lays out in and what pointer positions are given in.
    virtual glm::ivec2 ScreenSize() const = 0;

    virtual TextureId UploadTexture(const Picture& image) = 0;
    virtual void UpdateTexture(TextureId texture, const Picture& image) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;

    virtual RenderTargetId CreateRenderTarget(int width, int height) = 0;
    virtual void ReleaseRenderTarget(RenderTargetId target) = 0;
    virtual Picture ReadRenderTarget(RenderTargetId target) = 0;
    // The target's colour as a texture that UI quads can show.
    virtual TextureId RenderTargetTexture(RenderTargetId target) = 0;

    // Size in pixels of a single-line text as it would be drawn.
    virtual glm::vec2 MeasureText(std::string_view text, float fontSize, bool bold) = 0;
    virtual RenderStats LastStats() const = 0;
};

}  // namespace engine
