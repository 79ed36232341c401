// An off-screen framebuffer: a colour texture and a depth buffer of one size.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class RenderTarget {
  public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    ~RenderTarget() { Destroy(); }

    // withDepth false makes a colour-only target (the blur's half-size buffers).
    bool Create(int width, int height, bool withDepth = true);
    void Destroy();
    bool Valid() const { return _framebuffer != 0; }

    GLuint Framebuffer() const { return _framebuffer; }
    GLuint ColorTexture() const { return _color; }
    int Width() const { return _width; }
    int Height() const { return _height; }

  private:
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
