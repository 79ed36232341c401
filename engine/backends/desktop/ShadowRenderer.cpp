// Soft blob shadows: one dark ellipse on the ground under each object, in one instanced draw.
#include "engine/backends/desktop/ShadowRenderer.h"

#include <cstddef>

namespace engine {
namespace {

// Draws blob shadows as instances of one four-corner quad, leaving the round shape and its soft
// edge to the fragment shader. Init builds the program and records the layouts of the corner and
// instance buffers in one vertex array; Draw then refills the instance buffer, sets the camera and
// fog uniforms and issues a single call. The vertex shader spreads each corner, from -1 to 1,
// along the shadow's two ground axes, and the same corner value tells the fragment how far it lies
// from the centre. Init must have succeeded before Draw is called with shadows.
const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterAxisX;
layout(location = 2) in vec4 aAxisZHeightAlpha;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFog;
out vec2 vCorner;
out float vAlpha;
out float vFog;
void main() {
    vec2 xz = aCenterAxisX.xy + aCorner.x * aCenterAxisX.zw + aCorner.y * aAxisZHeightAlpha.xy;
    vec3 world = vec3(xz.x, aAxisZHeightAlpha.z, xz.y);
    vCorner = aCorner;
    vAlpha = aAxisZHeightAlpha.w;
    vFog = distance(world, uCameraPosition) * uFog.x + uFog.y;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opacity holds up to r = 0.3 and fades to nothing at r = 1: at r = 0.65 smoothstep gives 0.5, so
// an alpha of 0.8 without fog becomes 0.4.
const char* FRAGMENT = R"(#version 330 core
in vec2 vCorner;
in float vAlpha;
in float vFog;
out vec4 fragColor;
void main() {
    float fog = clamp(vFog, 0.0, 1.0);
    float r = length(vCorner);
    float a = vAlpha * (1.0 - smoothstep(0.3, 1.0, r)) * (1.0 - fog);
    // The quad's corners, past the ellipse, would blend to what is there.
    if (a <= 0.0) discard;
    fragColor = vec4(0.0, 0.0, 0.02, a);
}
)";

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

bool ShadowRenderer::Init() {
    if (!_program.Build("shadow", VERTEX, FRAGMENT)) return false;
    _uViewProjection = _program.Uniform("uViewProjection");
    _uCameraPosition = _program.Uniform("uCameraPosition");
    _uFog = _program.Uniform("uFog");
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(BlobShadow));
    glEnableVertexAttribArray(1);
    // Four floats from center on run into the field after it, so the order of BlobShadow's fields
    // is part of the shader's input layout.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BlobShadow, center)));
    // Divisor 1 advances this attribute once per shadow; attribute 0 keeps divisor 0 and so steps
    // through the four corners again for each one.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BlobShadow, axisZ)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

void ShadowRenderer::Shutdown() {
    _program.Destroy();
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_quadBuffer) glDeleteBuffers(1, &_quadBuffer);
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    _instanceBuffer = _quadBuffer = _vertexArray = 0;
}

int ShadowRenderer::Draw(const CameraUniforms& camera, const std::vector<BlobShadow>& shadows) {
    if (shadows.empty()) return 0;
    static_assert(sizeof(BlobShadow) == 8 * sizeof(float), "the shader reads a shadow as two vec4");
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // New storage under the same buffer name lets the count change from call to call while the
    // vertex array's pointers stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows.size() * sizeof(BlobShadow)),
                 shadows.data(), GL_STREAM_DRAW);
    _program.Use();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, &camera.viewProjection[0][0]);
    glUniform3fv(_uCameraPosition, 1, &camera.position[0]);
    const glm::vec2 fog = camera.FogLine();
    glUniform2f(_uFog, fog.x, fog.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Only on the ground that shows: the boxes standing on it are already drawn.
    glEnable(GL_STENCIL_TEST);
    // Relies on the ground having left 1 in the stencil; since the value is kept, overlapping
    // shadows both pass and darken each other.
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_BLEND);
    // The zero and one factors leave the framebuffer's own alpha untouched.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(_vertexArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadows.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
