// Draws a frame with OpenGL 3.3: cameras by depth into the screen or their targets, then the UI.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <utility>
#include <vector>

#include "engine/backends/desktop/BlurPass.h"
#include "engine/backends/desktop/BoxRenderer.h"
#include "engine/backends/desktop/RenderTarget.h"
#include "engine/backends/desktop/ShadowRenderer.h"
#include "engine/backends/desktop/SkyRenderer.h"
#include "engine/backends/desktop/TextCache.h"
#include "engine/backends/desktop/TextureStore.h"
#include "engine/backends/desktop/UiRenderer.h"
#include "engine/render/BoxBatch.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlRenderer {
  public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() { Shutdown(); }

    // Needs a current GL 3.3 core context; false (with "RENDER:" warnings) when a shader fails.
    bool Init();
    // Frees every GL object; call while the context is still current.
    void Shutdown();

    void Render(const RenderFrame& frame, const glm::ivec2& screenSize);
    Picture RenderCameraToImage(const RenderFrame& frame, const CameraView& camera, int width,
                                int height);
    // One camera into its own target, which is cleared first; the screen is left alone.
    void RenderCameraToTarget(const RenderFrame& frame, const CameraView& camera);
    // Reads a framebuffer's rectangle into a picture, row 0 at the top.
    Picture ReadPixels(GLuint framebuffer, int width, int height);

    RenderTargetId CreateTarget(int width, int height);
    void ReleaseTarget(RenderTargetId id);
    Picture ReadTarget(RenderTargetId id);
    TextureId TargetTexture(RenderTargetId id) const;

    TextureStore& Textures() { return _textures; }
    TextCache& Texts() { return _texts; }
    const RenderStats& Stats() const { return _stats; }

  private:
    struct Target {
        RenderTarget target;
        TextureId texture = NO_TEXTURE;
    };
    void DrawCamera(const RenderFrame& frame, const CameraView& camera, GLuint framebuffer,
                    const glm::ivec2& targetSize);
    const std::vector<BoxInstance>& GroundHighestFirst(const std::vector<BoxInstance>& ground);
    const std::vector<BoxInstance>& NearestFirst(const std::vector<BoxInstance>& standing,
                                                 const glm::vec3& eye, const glm::vec3& forward);

    bool _ready = false;
    SkyRenderer _sky;
    BoxRenderer _boxes;
    ShadowRenderer _shadows;
    BlurPass _blur;
    UiRenderer _ui;
    TextCache _texts;
    TextureStore _textures;
    BoxBatch _batch;
    // Kept from frame to frame: (sort key, index) of each box, and the sorted copies.
    std::vector<std::pair<float, std::uint32_t>> _order;
    std::vector<BoxInstance> _groundSorted;
    std::vector<BoxInstance> _standingSorted;
    std::map<RenderTargetId, Target> _targets;
    RenderTargetId _nextTarget = 0;
    RenderTarget _capture;
    RenderStats _stats;
    bool _warnedBadTarget = false;
};

}  // namespace engine
