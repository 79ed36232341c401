// Draws batches of boxes as instances of one unit cube, flat-shaded under the sun, with fog.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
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

    // The fog's share at a distance d is clamp(d * x + y, 0, 1): 0 before fogStart, 1 from fogEnd
    // on, and 0 everywhere without fog.
    glm::vec2 FogLine() const {
        if (!fogEnabled) return {0.0f, 0.0f};
        const float scale = 1.0f / std::max(fogEnd - fogStart, 1e-4f);
        return {scale, -fogStart * scale};
    }
};

class BoxRenderer {
  public:
    bool Init();
    void Shutdown();
    // Uploads both lists into one buffer; the draws return the calls issued (one per non-empty
    // list).
    void Upload(const std::vector<BoxInstance>& ground, const std::vector<BoxInstance>& standing);
    int DrawStanding(const CameraUniforms& camera);
    // Meant to come after the standing boxes, so the ground they hide is never shaded; marks the
    // pixels where the ground shows with 1 in the stencil, for the shadows to keep to.
    int DrawGround(const CameraUniforms& camera);

  private:
    int DrawRange(const CameraUniforms& camera, size_t firstInstance, size_t count,
                  bool markStencil);

    GlProgram _program;
    GLuint _vertexArray = 0;
    GLuint _cubeBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    size_t _groundCount = 0;
    size_t _standingCount = 0;
    GLint _uViewProjection = -1;
    GLint _uCameraPosition = -1;
    GLint _uSun = -1;
    GLint _uSunColor = -1;
    GLint _uAmbient = -1;
    GLint _uFogColor = -1;
    GLint _uFog = -1;
};

}  // namespace engine
