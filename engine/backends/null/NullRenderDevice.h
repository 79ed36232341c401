// The render device of headless runs and tests: keeps the last frame it was given, draws nothing.
#pragma once

#include <map>

#include "engine/Screen.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

// Pictures come back black at the size a drawing device would give them, so whatever reads them
// (a screenshot, a camera drawn into the UI) runs the same code with or without a screen.
class NullRenderDevice final : public RenderDevice {
  public:
    // A pretend glyph of text is this many times its font size wide, and a line this many tall.
    static constexpr float GLYPH_ADVANCE = 0.5f;
    static constexpr float BOLD_GLYPH_ADVANCE = 0.55f;
    static constexpr float LINE_HEIGHT = 1.2f;

    explicit NullRenderDevice(glm::ivec2 screenSize = {Screen::DEFAULT_WIDTH,
                                                       Screen::DEFAULT_HEIGHT})
        : _screenSize(screenSize) {}

    void Render(const RenderFrame& frame) override;
    Picture RenderCameraToImage(const RenderFrame& frame, const CameraView& camera, int width,
                                int height) override;
    void RenderCameraToTarget(const RenderFrame& frame, const CameraView& camera) override;
    Picture ReadScreen() override;
    glm::ivec2 ScreenSize() const override { return _screenSize; }

    TextureId UploadTexture(const Picture& image) override;
    void UpdateTexture(TextureId texture, const Picture& image) override;
    void ReleaseTexture(TextureId texture) override;

    RenderTargetId CreateRenderTarget(int width, int height) override;
    void ReleaseRenderTarget(RenderTargetId target) override;
    Picture ReadRenderTarget(RenderTargetId target) override;
    TextureId RenderTargetTexture(RenderTargetId target) override;

    // Whole pixels, from the count of characters: the same text always measures the same.
    glm::vec2 MeasureText(std::string_view text, float fontSize, bool bold) override;
    RenderStats LastStats() const override { return _stats; }

    // A test stands in for a resized window.
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }

    const RenderFrame& LastFrame() const { return _frame; }
    int FramesRendered() const { return _framesRendered; }
    // Cameras drawn one at a time into their targets, and the last of them.
    int CameraRenders() const { return _cameraRenders; }
    const CameraView& LastCameraRendered() const { return _lastCameraRendered; }
    // Textures uploaded and not released, the targets' own included.
    size_t TextureCount() const { return _textures.size(); }
    size_t RenderTargetCount() const { return _targets.size(); }
    // The size of a live texture or target; 0 x 0 when there is none by that id.
    glm::ivec2 TextureSize(TextureId texture) const;
    glm::ivec2 RenderTargetSize(RenderTargetId target) const;

  private:
    struct Target {
        glm::ivec2 size{0};
        TextureId texture = NO_TEXTURE;
    };

    TextureId NewTexture(glm::ivec2 size);

    glm::ivec2 _screenSize;
    RenderFrame _frame;
    RenderStats _stats;
    int _framesRendered = 0;
    int _cameraRenders = 0;
    CameraView _lastCameraRendered;
    std::map<TextureId, glm::ivec2> _textures;
    std::map<RenderTargetId, Target> _targets;
    TextureId _nextTexture = 1;
    RenderTargetId _nextTarget = 0;
};

}  // namespace engine
