// The sky behind a camera's view: a vertical gradient from the top colour to the bottom colour.
#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "engine/backends/desktop/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class SkyRenderer {
  public:
    bool Init();
    void Shutdown();
    // Fills the pixels of the current GL viewport that still hold the cleared depth: drawn after
    // the objects, it costs almost nothing under a camera that looks down at the street.
    // Returns the draw calls issued.
    int Draw(const glm::ivec4& viewportPixels, const glm::vec4& top, const glm::vec4& bottom);

  private:
    GlProgram _program;
    GLuint _vertexArray = 0;
    GLint _uViewport = -1;
    GLint _uTop = -1;
    GLint _uBottom = -1;
};

}  // namespace engine
