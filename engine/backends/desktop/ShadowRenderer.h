// Soft blob shadows: one dark ellipse on the ground under each object, in one instanced draw.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/backends/desktop/BoxRenderer.h"
#include "engine/backends/desktop/GlProgram.h"
#include "engine/render/BoxBatch.h"

namespace engine {

class ShadowRenderer {
  public:
    bool Init();
    void Shutdown();
    // Blended over what is drawn, without depth: call after the flat ground, before the objects,
    // and the objects then cover the shadows' middles. Returns the draw calls issued.
    int Draw(const CameraUniforms& camera, const std::vector<BlobShadow>& shadows);

  private:
    GlProgram _program;
    GLuint _vertexArray = 0;
    GLuint _quadBuffer = 0;
    GLuint _instanceBuffer = 0;
    GLint _uViewProjection = -1;
    GLint _uCameraPosition = -1;
    GLint _uFog = -1;
};

}  // namespace engine
