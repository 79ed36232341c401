// Draws batches of boxes as instances of one unit cube, flat-shaded under the sun, with fog.
#include "engine/backends/desktop/BoxRenderer.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

// Keeps one cube mesh that never changes and an instance buffer that Upload fills, ground boxes
// first and standing boxes right behind them. The two draw methods pass their stretch of that
// buffer to DrawRange, which sets the uniforms and the GL state, aims the instance attributes at
// the stretch and issues a single instanced draw. Light is computed per vertex and passed on flat,
// while fog is interpolated and mixed in per pixel. Init must come before Upload, and Upload
// before the draws, since the counts it stores decide what they cover.
const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFog;
flat out vec3 vColor;
out float vFog;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    // A face normal of a scaled cube keeps its direction under the matrix itself as long as the
    // rest of the transform scales uniformly, so no inverse is needed.
    vec3 n = normalize(vec3(dot(aRow0.xyz, aNormal), dot(aRow1.xyz, aNormal), dot(aRow2.xyz, aNormal)));
    vColor = aColor.rgb * (uAmbient + uSunColor * max(dot(n, uSun), 0.0));
    // Linear in the distance, so it interpolates across a face as the distance itself would.
    vFog = distance(world, uCameraPosition) * uFog.x + uFog.y;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The fog is clamped here and not per vertex, because clamping first would bend the line. Between
// vertices at -1 and 1 the middle is 0, no fog, but clamped ends of 0 and 1 would give it 0.5.
const char* FRAGMENT = R"(#version 330 core
flat in vec3 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor, uFogColor, clamp(vFog, 0.0, 1.0)), 1.0);
}
)";

// Three faces meet at each corner of the cube and each needs its own normal there, so the mesh has
// 24 vertices instead of 8.
struct CubeVertex {
    float position[3];
    float normal[3];
};

// Each face is wound counter-clockwise seen from outside in the world's own coordinates; the
// view's z mirror turns that clockwise on screen, which is why front faces are GL_CW.
std::array<CubeVertex, 24> CubeVertices() {
    struct Face {
        glm::vec3 n, u, v;  // u x v = n
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // Steps along u and v in an order that runs counter-clockwise seen from the tip of n, given
    // that u x v = n. Reordering these, or swapping u and v in a face, turns the face over and
    // culling removes it.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::array<CubeVertex, 24> out{};
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 4; ++c) {
            // The half scale gives a cube of side 1 centred on the origin. For the first face and
            // corner (-1, -1) this is (1, -1, -1) * 0.5 = (0.5, -0.5, -0.5).
            const glm::vec3 p =
                (faces[f].n + faces[f].u * corners[c][0] + faces[f].v * corners[c][1]) * 0.5f;
            CubeVertex& v = out[static_cast<size_t>(f * 4 + c)];
            v = CubeVertex{{p.x, p.y, p.z}, {faces[f].n.x, faces[f].n.y, faces[f].n.z}};
        }
    }
    return out;
}

// Splits each face into two triangles along the diagonal from corner 0 to corner 2, both keeping
// the face's winding. Face 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
std::array<std::uint16_t, 36> CubeIndices() {
    std::array<std::uint16_t, 36> out{};
    for (int f = 0; f < 6; ++f) {
        const auto base = static_cast<std::uint16_t>(f * 4);
        const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i)
            out[static_cast<size_t>(f * 6 + i)] = static_cast<std::uint16_t>(base + quad[i]);
    }
    return out;
}

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

bool BoxRenderer::Init() {
    if (!_program.Build("box", VERTEX, FRAGMENT)) return false;
    _uViewProjection = _program.Uniform("uViewProjection");
    _uCameraPosition = _program.Uniform("uCameraPosition");
    _uSun = _program.Uniform("uSun");
    _uSunColor = _program.Uniform("uSunColor");
    _uAmbient = _program.Uniform("uAmbient");
    _uFogColor = _program.Uniform("uFogColor");
    _uFog = _program.Uniform("uFog");

    glGenVertexArrays(1, &_vertexArray);
    // Bound before the rest of the set-up because the vertex array records the attribute settings
    // and the index buffer binding, which DrawRange gets back by binding it again.
    glBindVertexArray(_vertexArray);
    const auto vertices = CubeVertices();
    const auto indices = CubeIndices();
    glGenBuffers(1, &_cubeBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _cubeBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex),
                          Offset(offsetof(CubeVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex),
                          Offset(offsetof(CubeVertex, normal)));
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &_instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // The three matrix rows and the colour advance once per box, not per vertex. Their pointers
    // are left to DrawRange, as they depend on which range is drawn.
    for (GLuint a = 2; a <= 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

void BoxRenderer::Shutdown() {
    _program.Destroy();
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    if (_cubeBuffer) glDeleteBuffers(1, &_cubeBuffer);
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    _instanceBuffer = _indexBuffer = _cubeBuffer = _vertexArray = 0;
    // With the capacity at 0, the next non-empty Upload sizes its store from scratch.
    _instanceCapacity = 0;
}

void BoxRenderer::Upload(const std::vector<BoxInstance>& ground,
                         const std::vector<BoxInstance>& standing) {
    // The counts are stored before the early return, so uploading two empty lists makes both draws
    // do nothing even though the buffer still holds old boxes.
    _groundCount = ground.size();
    _standingCount = standing.size();
    const size_t total = _groundCount + _standingCount;
    if (total == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (total > _instanceCapacity) {
        // At least doubling keeps slow growth from changing the size on each upload: from 100, a
        // total of 101 gives 200, while 500 gives 500. The capacity does not shrink before
        // Shutdown.
        _instanceCapacity = std::max(total, _instanceCapacity * 2);
    }
    // Orphaning the store each upload lets the driver keep drawing from the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(BoxInstance)),
                 nullptr, GL_STREAM_DRAW);
    if (_groundCount) {
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(_groundCount * sizeof(BoxInstance)), ground.data());
    }
    if (_standingCount) {
        // Starts at the byte where the ground ends. DrawStanding relies on the same layout when it
        // passes _groundCount as its first instance.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(_groundCount * sizeof(BoxInstance)),
                        static_cast<GLsizeiptr>(_standingCount * sizeof(BoxInstance)),
                        standing.data());
    }
}

int BoxRenderer::DrawStanding(const CameraUniforms& camera) {
    return DrawRange(camera, _groundCount, _standingCount, false);
}

int BoxRenderer::DrawGround(const CameraUniforms& camera) {
    return DrawRange(camera, 0, _groundCount, true);
}

int BoxRenderer::DrawRange(const CameraUniforms& camera, size_t firstInstance, size_t count,
                           bool markStencil) {
    if (count == 0) return 0;
    _program.Use();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, &camera.viewProjection[0][0]);
    glUniform3fv(_uCameraPosition, 1, &camera.position[0]);
    glUniform3fv(_uSun, 1, &camera.directionToSun[0]);
    glUniform3fv(_uSunColor, 1, &camera.sunColor[0]);
    glUniform3fv(_uAmbient, 1, &camera.ambientColor[0]);
    glUniform3fv(_uFogColor, 1, &camera.fogColor[0]);
    // With fog from 50 to 250 the line is (0.005, -0.25), so a point 150 away gets 150 * 0.005 -
    // 0.25 = 0.5.
    const glm::vec2 fog = camera.FogLine();
    glUniform2f(_uFog, fog.x, fog.y);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // GL_REPLACE acts only where the depth test passes, so ground hidden behind a nearer box
    // leaves the stencil as it was. Nothing here clears the stencil, so marks from earlier draws
    // stay until someone else does.
    if (markStencil) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }

    glBindVertexArray(_vertexArray);
    // An attribute pointer takes the buffer bound at the moment of the call, and binding the
    // vertex array does not bring that binding back.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // GL 3.3 has no base instance, so the attribute pointers start at the range instead.
    const size_t base = firstInstance * sizeof(BoxInstance);
    const auto stride = static_cast<GLsizei>(sizeof(BoxInstance));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(BoxInstance, row0)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(BoxInstance, row1)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(BoxInstance, row2)));
    // Normalized, so the shader sees bytes as 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(base + offsetof(BoxInstance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
    // Culling and the stencil test are switched off again for whatever draws next; depth testing
    // and depth writes stay on.
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    return 1;
}

}  // namespace engine
