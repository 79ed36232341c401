// Draws a frame with OpenGL 3.3: cameras by depth into the screen or their targets, then the UI.
#include "engine/backends/desktop/GlRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/Log.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Frustum.h"
#include "engine/render/MaterialTable.h"

namespace engine {
namespace {

glm::ivec4 ViewportPixels(const ViewportRect& v, const glm::ivec2& size) {
    const auto px = [](float t, int extent) {
        return std::clamp(static_cast<int>(std::lround(t * static_cast<float>(extent))), 0, extent);
    };
    const int x0 = px(v.x, size.x);
    const int y0 = px(v.y, size.y);
    const int x1 = px(v.x + v.width, size.x);
    const int y1 = px(v.y + v.height, size.y);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

bool GlRenderer::Init() {
    Shutdown();
    if (!_sky.Init() || !_boxes.Init() || !_shadows.Init() || !_blur.Init() || !_ui.Init() ||
        !_texts.Init()) {
        Shutdown();
        return false;
    }
    _ready = true;
    return true;
}

void GlRenderer::Shutdown() {
    if (!_ready) return;
    _sky.Shutdown();
    _boxes.Shutdown();
    _shadows.Shutdown();
    _blur.Shutdown();
    _ui.Shutdown();
    _texts.Shutdown();
    _textures.Clear();
    _targets.clear();
    _capture.Destroy();
    _ready = false;
}

namespace {

// Sorts the boxes by key, boxes of one key kept in their order: of two coplanar faces the later
// one is the one that shows, and that must not change from frame to frame.
const std::vector<BoxInstance>& SortedBy(std::vector<std::pair<float, std::uint32_t>>& order,
                                         const std::vector<BoxInstance>& boxes,
                                         std::vector<BoxInstance>& sorted) {
    std::sort(order.begin(), order.end());
    sorted.clear();
    for (const auto& entry : order) sorted.push_back(boxes[entry.second]);
    return sorted;
}

}  // namespace

const std::vector<BoxInstance>& GlRenderer::GroundHighestFirst(
    const std::vector<BoxInstance>& ground) {
    // Road, kerbs and markings lie above the wide plane under everything, so drawn first they
    // leave the plane's hidden part to the depth test.
    _order.clear();
    for (size_t i = 0; i < ground.size(); ++i) {
        const glm::vec4& r = ground[i].row1;
        const float top = r.w + 0.5f * (std::abs(r.x) + std::abs(r.y) + std::abs(r.z));
        _order.emplace_back(-top, static_cast<std::uint32_t>(i));
    }
    return SortedBy(_order, ground, _groundSorted);
}

const std::vector<BoxInstance>& GlRenderer::NearestFirst(const std::vector<BoxInstance>& standing,
                                                         const glm::vec3& eye,
                                                         const glm::vec3& forward) {
    // By the depth of each box's nearest corner: roofs before the walls under them, the player
    // and cars before the ground-floor details they hide, so hidden faces fail the depth test
    // before they are shaded.
    _order.clear();
    for (size_t i = 0; i < standing.size(); ++i) {
        const BoxInstance& b = standing[i];
        const glm::vec3 center{b.row0.w, b.row1.w, b.row2.w};
        float reach = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const glm::vec3 edge{b.row0[axis], b.row1[axis], b.row2[axis]};
            reach += std::abs(glm::dot(edge, forward));
        }
        _order.emplace_back(glm::dot(center - eye, forward) - 0.5f * reach,
                            static_cast<std::uint32_t>(i));
    }
    return SortedBy(_order, standing, _standingSorted);
}

void GlRenderer::DrawCamera(const RenderFrame& frame, const CameraView& camera, GLuint framebuffer,
                            const glm::ivec2& targetSize) {
    const glm::ivec4 vp = ViewportPixels(camera.viewport, targetSize);
    if (vp.z <= 0 || vp.w <= 0) return;
    ++_stats.cameras;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    switch (camera.clearMode) {
        // The stencil is cleared with every camera: it marks where that camera's ground shows.
        case ClearMode::SkyGradient:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearMode::SolidColor:
            glClearColor(camera.backgroundColor.x, camera.backgroundColor.y,
                         camera.backgroundColor.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            glClear(GL_STENCIL_BUFFER_BIT);
            break;
    }

    const float aspect = static_cast<float>(vp.z) / static_cast<float>(vp.w);
    CameraUniforms uniforms;
    uniforms.viewProjection = CameraProjection::ViewProjection(camera, aspect);
    uniforms.position = camera.position;
    uniforms.directionToSun = glm::normalize(frame.light.directionToSun);
    uniforms.sunColor = frame.light.sunColor;
    uniforms.ambientColor = frame.light.ambientColor;
    uniforms.fogColor = glm::vec3(camera.fog.color);
    uniforms.fogStart = camera.fog.start;
    uniforms.fogEnd = camera.fog.end;
    uniforms.fogEnabled = camera.fog.enabled;

    const Frustum frustum(uniforms.viewProjection);
    _batch.Build(frame, camera.cullingMask, &frustum);
    _stats.instancesDrawn += _batch.InstancesDrawn();
    _stats.instancesCulled += _batch.InstancesCulled();
    _stats.boxesDrawn += static_cast<int>(_batch.FlatBoxes().size() + _batch.Boxes().size());
    _stats.shadowsDrawn += static_cast<int>(_batch.Shadows().size());

    _boxes.Upload(GroundHighestFirst(_batch.FlatBoxes()),
                  NearestFirst(_batch.Boxes(), camera.position, CameraProjection::Forward(camera)));
    // The ground is most of the picture and much of it lies under houses and cars, so it comes
    // after them, where the depth test drops the hidden part before it is shaded; the shadows
    // then darken only the ground that shows.
    _stats.drawCalls += _boxes.DrawStanding(uniforms);
    _stats.drawCalls += _boxes.DrawGround(uniforms);
    _stats.drawCalls += _shadows.Draw(uniforms, _batch.Shadows());
    // In play the camera looks down at the street and the ground fills the view: the sky would
    // only be tested against the depth of every pixel to be drawn nowhere.
    if (camera.clearMode == ClearMode::SkyGradient &&
        !_batch.GroundFillsView(uniforms.viewProjection)) {
        glm::vec4 top = camera.skyTopColor;
        glm::vec4 bottom = camera.skyBottomColor;
        if (camera.skyMaterial != NO_MATERIAL && frame.materials &&
            frame.materials->IsValid(camera.skyMaterial)) {
            top = frame.materials->MainColor(camera.skyMaterial);
            bottom = frame.materials->SecondColor(camera.skyMaterial);
        }
        _stats.drawCalls += _sky.Draw(vp, top, bottom);
    }

    glDisable(GL_SCISSOR_TEST);
    if (camera.blur) _stats.drawCalls += _blur.Apply(framebuffer, vp);
}

void GlRenderer::Render(const RenderFrame& frame, const glm::ivec2& screenSize) {
    if (!_ready) return;
    _stats = RenderStats{};
    _texts.BeginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenSize.x, screenSize.y);
    glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<size_t> order(frame.cameras.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return frame.cameras[a].depth < frame.cameras[b].depth;
    });
    for (const size_t i : order) {
        const CameraView& camera = frame.cameras[i];
        if (camera.target == SCREEN_TARGET) {
            DrawCamera(frame, camera, 0, screenSize);
            continue;
        }
        const auto it = _targets.find(camera.target);
        if (it == _targets.end()) {
            if (!_warnedBadTarget) {
                Debug::LogWarning(fmt::format(
                    "RENDER: a camera draws into target {}, which does not exist", camera.target));
                _warnedBadTarget = true;
            }
            continue;
        }
        DrawCamera(frame, camera, it->second.target.Framebuffer(),
                   {it->second.target.Width(), it->second.target.Height()});
    }

    _stats.uiItems = static_cast<int>(frame.ui.items.size());
    _stats.drawCalls += _ui.Draw(frame.ui, screenSize, _textures, _texts);
    _stats.textsRasterized = _texts.RasterizedThisFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Picture GlRenderer::RenderCameraToImage(const RenderFrame& frame, const CameraView& camera,
                                        int width, int height) {
    if (!_ready || width <= 0 || height <= 0) return {};
    if (!_capture.Valid() || _capture.Width() != width || _capture.Height() != height) {
        if (!_capture.Create(width, height)) return {};
    }
    const RenderStats kept = _stats;
    _stats = RenderStats{};
    glBindFramebuffer(GL_FRAMEBUFFER, _capture.Framebuffer());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCamera(frame, camera, _capture.Framebuffer(), {width, height});
    Picture picture = ReadPixels(_capture.Framebuffer(), width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _stats = kept;
    return picture;
}

void GlRenderer::RenderCameraToTarget(const RenderFrame& frame, const CameraView& camera) {
    if (!_ready) return;
    const auto it = _targets.find(camera.target);
    if (it == _targets.end()) {
        Debug::LogWarning(fmt::format("RENDER: a camera draws into target {}, which does not exist",
                                      camera.target));
        return;
    }
    const RenderTarget& target = it->second.target;
    // The frame's figures stay those of the frame on the screen.
    const RenderStats kept = _stats;
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.Width(), target.Height());
    glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCamera(frame, camera, target.Framebuffer(), {target.Width(), target.Height()});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _stats = kept;
}

Picture GlRenderer::ReadPixels(GLuint framebuffer, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Read as RGBA, the one format every GL (WebGL2 too) reads back, and kept as RGB.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Picture picture(width, height, 3);
    std::uint8_t* out = picture.Data();
    for (size_t i = 0, n = rgba.size() / 4; i < n; ++i) {
        out[i * 3] = rgba[i * 4];
        out[i * 3 + 1] = rgba[i * 4 + 1];
        out[i * 3 + 2] = rgba[i * 4 + 2];
    }
    // GL's row 0 is the bottom one.
    picture.FlipVertically();
    return picture;
}

RenderTargetId GlRenderer::CreateTarget(int width, int height) {
    Target t;
    if (!t.target.Create(width, height)) return SCREEN_TARGET;
    t.texture = _textures.Wrap(t.target.ColorTexture(), width, height);
    const RenderTargetId id = _nextTarget++;
    _targets.emplace(id, std::move(t));
    return id;
}

void GlRenderer::ReleaseTarget(RenderTargetId id) {
    const auto it = _targets.find(id);
    if (it == _targets.end()) return;
    _textures.Release(it->second.texture);
    _targets.erase(it);
}

Picture GlRenderer::ReadTarget(RenderTargetId id) {
    const auto it = _targets.find(id);
    if (it == _targets.end()) {
        Debug::LogWarning(fmt::format("RENDER: target {} does not exist; nothing to read", id));
        return {};
    }
    return ReadPixels(it->second.target.Framebuffer(), it->second.target.Width(),
                      it->second.target.Height());
}

TextureId GlRenderer::TargetTexture(RenderTargetId id) const {
    const auto it = _targets.find(id);
    return it == _targets.end() ? NO_TEXTURE : it->second.texture;
}

}  // namespace engine
