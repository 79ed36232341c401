// The sky behind a camera's view: a vertical gradient from the top colour to the bottom colour.
#include "engine/backends/desktop/SkyRenderer.h"

namespace engine {
namespace {

const char* VERTEX = R"(#version 330 core
const vec2 CORNERS[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
// On the far plane, so with the depth test it only fills what no object covered.
void main() { gl_Position = vec4(CORNERS[gl_VertexID], 1.0, 1.0); }
)";

// The gradient follows the viewport's rows, so the top row shows the top colour exactly
// whatever the camera's pitch: the game camera looks almost straight down.
const char* FRAGMENT = R"(#version 330 core
uniform vec4 uViewport;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float t = clamp((gl_FragCoord.y - uViewport.y - 0.5) / max(uViewport.w - 1.0, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(uBottom, uTop, t), 1.0);
}
)";

}  // namespace

bool SkyRenderer::Init() {
    if (!_program.Build("sky", VERTEX, FRAGMENT)) return false;
    _uViewport = _program.Uniform("uViewport");
    _uTop = _program.Uniform("uTop");
    _uBottom = _program.Uniform("uBottom");
    glGenVertexArrays(1, &_vertexArray);
    return true;
}

void SkyRenderer::Shutdown() {
    _program.Destroy();
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    _vertexArray = 0;
}

int SkyRenderer::Draw(const glm::ivec4& viewportPixels, const glm::vec4& top,
                      const glm::vec4& bottom) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _program.Use();
    glUniform4f(_uViewport, static_cast<float>(viewportPixels.x),
                static_cast<float>(viewportPixels.y), static_cast<float>(viewportPixels.z),
                static_cast<float>(viewportPixels.w));
    glUniform3f(_uTop, top.x, top.y, top.z);
    glUniform3f(_uBottom, bottom.x, bottom.y, bottom.z);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
