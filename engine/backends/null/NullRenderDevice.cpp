// The render device of headless runs and tests.
#include "engine/backends/null/NullRenderDevice.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Log.h"

namespace engine {

// Stands in for a drawing device by keeping books: Render copies the frame it is given and takes
// its statistics from the list sizes, while the texture and target maps record the size behind
// each live id. CreateRenderTarget gives a target a texture of its own in the same texture map,
// and ReleaseRenderTarget removes both. Reading back yields pictures of the recorded size with
// nothing drawn in them.
void NullRenderDevice::Render(const RenderFrame& frame) {
    // Copied into the kept frame's storage, so a steady scene allocates nothing: its lists take
    // the frame's whole room at once, not each new count of instances in turn, and its texts
    // reuse the strings of the last frame's.
    _frame.models = frame.models;
    _frame.materials = frame.materials;
    if (_frame.cameras.capacity() < frame.cameras.capacity())
        _frame.cameras.reserve(frame.cameras.capacity());
    _frame.cameras.assign(frame.cameras.begin(), frame.cameras.end());
    if (_frame.instances.capacity() < frame.instances.capacity())
        _frame.instances.reserve(frame.instances.capacity());
    _frame.instances.assign(frame.instances.begin(), frame.instances.end());
    _frame.light = frame.light;
    _frame.groundHeight = frame.groundHeight;
    _frame.clearColor = frame.clearColor;
    _frame.ui.CopyFrom(frame.ui);
    ++_framesRendered;
    // Starting from a fresh RenderStats keeps the last frame's figures out of fields not set here.
    _stats = RenderStats{};
    _stats.cameras = static_cast<int>(frame.cameras.size());
    // Nothing is culled: every instance of the frame counts as drawn.
    _stats.instancesDrawn = static_cast<int>(frame.instances.size());
    _stats.uiItems = static_cast<int>(frame.ui.items.size());
}

Picture NullRenderDevice::RenderCameraToImage(const RenderFrame& /*frame*/,
                                              const CameraView& /*camera*/, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    return Picture(width, height, 3);
}

void NullRenderDevice::RenderCameraToTarget(const RenderFrame& /*frame*/,
                                            const CameraView& camera) {
    // The check comes before the bookkeeping, so a camera aimed at a missing target neither counts
    // nor replaces the last one rendered.
    if (!_targets.contains(camera.target)) {
        Debug::LogWarning(fmt::format("RENDER: a camera draws into target {}, which does not exist",
                                      camera.target));
        return;
    }
    ++_cameraRenders;
    _lastCameraRendered = camera;
}

Picture NullRenderDevice::ReadScreen() {
    if (_screenSize.x <= 0 || _screenSize.y <= 0) return {};
    return Picture(_screenSize.x, _screenSize.y, 3);
}

TextureId NullRenderDevice::NewTexture(glm::ivec2 size) {
    const TextureId id = _nextTexture++;
    _textures.emplace(id, size);
    return id;
}

TextureId NullRenderDevice::UploadTexture(const Picture& image) {
    // An empty image takes no id, so TextureCount stays as it was.
    if (image.Empty()) return NO_TEXTURE;
    return NewTexture({image.Width(), image.Height()});
}

void NullRenderDevice::UpdateTexture(TextureId texture, const Picture& image) {
    const auto it = _textures.find(texture);
    if (it == _textures.end()) {
        Debug::LogWarning(
            fmt::format("RENDER: texture {} does not exist; nothing to update", texture));
        return;
    }
    // Only the size is kept, and it may differ from the one uploaded; the id stays the same.
    it->second = {image.Width(), image.Height()};
}

void NullRenderDevice::ReleaseTexture(TextureId texture) {
    _textures.erase(texture);
}

RenderTargetId NullRenderDevice::CreateRenderTarget(int width, int height) {
    // A size without area creates nothing and answers with the screen's id, so a caller has to
    // compare the result with SCREEN_TARGET before treating it as a target of its own.
    if (width <= 0 || height <= 0) return SCREEN_TARGET;
    const RenderTargetId id = _nextTarget++;
    _targets.emplace(id, Target{{width, height}, NewTexture({width, height})});
    return id;
}

void NullRenderDevice::ReleaseRenderTarget(RenderTargetId target) {
    const auto it = _targets.find(target);
    if (it == _targets.end()) return;
    // The texture goes first, while the iterator still leads to its id; erasing the target
    // invalidates the iterator.
    _textures.erase(it->second.texture);
    _targets.erase(it);
}

Picture NullRenderDevice::ReadRenderTarget(RenderTargetId target) {
    const auto it = _targets.find(target);
    if (it == _targets.end()) {
        Debug::LogWarning(fmt::format("RENDER: target {} does not exist; nothing to read", target));
        return {};
    }
    return Picture(it->second.size.x, it->second.size.y, 3);
}

TextureId NullRenderDevice::RenderTargetTexture(RenderTargetId target) {
    const auto it = _targets.find(target);
    return it == _targets.end() ? NO_TEXTURE : it->second.texture;
}

glm::vec2 NullRenderDevice::MeasureText(std::string_view text, float fontSize, bool bold) {
    if (text.empty() || fontSize <= 0.0f) return {0.0f, 0.0f};
    // UTF-8 continuation bytes are not characters of their own.
    int characters = 0;
    for (const char c : text) {
        // Such bytes have 10 as their top two bits, which the mask leaves as 0x80, so a two-byte
        // letter counts once.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++characters;
    }
    // Three regular characters at size 20 advance 10 each, giving 30 wide and 24 tall; in bold
    // they advance 11, giving 33.
    const float advance = fontSize * (bold ? BOLD_GLYPH_ADVANCE : GLYPH_ADVANCE);
    return {std::round(static_cast<float>(characters) * advance),
            std::round(fontSize * LINE_HEIGHT)};
}

glm::ivec2 NullRenderDevice::TextureSize(TextureId texture) const {
    const auto it = _textures.find(texture);
    return it == _textures.end() ? glm::ivec2(0) : it->second;
}

glm::ivec2 NullRenderDevice::RenderTargetSize(RenderTargetId target) const {
    const auto it = _targets.find(target);
    return it == _targets.end() ? glm::ivec2(0) : it->second.size;
}

}  // namespace engine
