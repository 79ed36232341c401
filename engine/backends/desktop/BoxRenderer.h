// Draws batches of boxes as instances of one unit cube, flat-shaded under the sun, with fog.
#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/backends/desktop/GlProgram.h"
#include "engine/render/BoxBatch.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// What every 3D pass of one camera shares.
struct CameraUniforms {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 directionToSun{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColor{0.5f};
    glm::vec3 ambientColor{0.5f};
    glm::vec3 fogColor{0.8f};
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    bool fogEnabled = false;
};

class BoxRenderer {
  public:
    bool Init();
    void Shutdown();
    // Uploads both lists into one buffer; returns the draw calls issued (one per non-empty list).
    void Upload(const std::vector<BoxInstance>& first, const std::vector<BoxInstance>& second);
    int DrawFirst(const CameraUniforms& camera);
    int DrawSecond(const CameraUniforms& camera);

  private:
    int DrawRange(const CameraUniforms& camera, size_t firstInstance, size_t count);

    GlProgram _program;
    GLuint _vertexArray = 0;
    GLuint _cubeBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    size_t _firstCount = 0;
    size_t _secondCount = 0;
    GLint _uViewProjection = -1;
    GLint _uCameraPosition = -1;
    GLint _uSun = -1;
    GLint _uSunColor = -1;
    GLint _uAmbient = -1;
    GLint _uFogColor = -1;
    GLint _uFogRange = -1;
};

}  // namespace engine
