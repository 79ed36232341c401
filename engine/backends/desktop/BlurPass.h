// A full-screen blur over a camera's viewport: a wide separable gaussian on a half-size copy.
#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "engine/backends/desktop/GlProgram.h"
#include "engine/backends/desktop/RenderTarget.h"

namespace engine {

class BlurPass {
  public:
    bool Init();
    void Shutdown();
    // Blurs the rectangle (x, y, w, h, bottom-left origin) of the given framebuffer in place.
    // Returns the draw calls issued.
    int Apply(GLuint framebuffer, const glm::ivec4& viewportPixels);

  private:
    bool Resize(int width, int height);

    GlProgram _blur;
    GlProgram _copy;
    GLuint _vertexArray = 0;
    RenderTarget _full;
    RenderTarget _halfA;
    RenderTarget _halfB;
    GLint _uDirection = -1;
    GLint _uSource = -1;
    GLint _uCopySource = -1;
    GLint _uCopyViewport = -1;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
