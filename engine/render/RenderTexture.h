// An off-screen picture a camera draws into, made on the current engine's render device.
#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

class RenderDevice;

class RenderTexture {
  public:
    // A colour target of width x height pixels (8-bit RGBA) with a depth buffer of `depthBits`.
    // Without a render device, or at a size of nothing, it is not created (Created() is false).
    RenderTexture(int width, int height, int depthBits);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    bool Created() const { return _id != SCREEN_TARGET; }
    RenderTargetId id() const { return _id; }
    int width() const { return _width; }
    int height() const { return _height; }
    int depth() const { return _depthBits; }

    // Nothing of an earlier drawing needs keeping: every drawing into a target clears it first,
    // so this only says that the caller does not rely on what was there.
    void DiscardContents() {}

    // The target that Texture2D::ReadPixels reads from; none reads the screen.
    static RenderTexture* active;

  private:
    RenderDevice* _device = nullptr;
    RenderTargetId _id = SCREEN_TARGET;
    int _width = 0;
    int _height = 0;
    int _depthBits = 0;
};

}  // namespace engine
