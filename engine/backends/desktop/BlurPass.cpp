// A full-screen blur over a camera's viewport: a wide separable gaussian on a half-size copy.
#include "engine/backends/desktop/BlurPass.h"

#include <algorithm>

namespace engine {
namespace {

// Texels of the half-size picture between the gaussian's taps.
constexpr float SPREAD = 1.6f;

// Shrinks the viewport's pixels into one half-size target, blurs them sideways into a second and
// vertically back into the first, then stretches the result over the rectangle they came from.
// Init has to succeed before Apply, which calls Resize itself so that the targets follow the
// viewport's size. The two half-size targets swap roles between the passes, because a pass must
// not sample the texture it is drawing into. Apply leaves the given framebuffer bound, with depth
// testing, blending, scissoring and culling switched off.
const char* VERTEX = R"(#version 330 core
const vec2 CORNERS[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vUv;
void main() {
    vUv = CORNERS[gl_VertexID] * 0.5 + 0.5;
    gl_Position = vec4(CORNERS[gl_VertexID], 0.0, 1.0);
}
)";

// Nine gaussian taps folded into five linear samples.
const char* BLUR = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uDirection;
out vec4 fragColor;
void main() {
    vec2 texel = uDirection / vec2(textureSize(uSource, 0));
    vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
    c += texture(uSource, vUv + texel * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv - texel * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv + texel * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUv - texel * 3.2307692308).rgb * 0.0702702703;
    fragColor = vec4(c, 1.0);
}
)";

// gl_FragCoord counts window pixels, so the viewport's corner is taken off before dividing. In a
// viewport at x 100 and 800 wide, the pixel centre 500.5 reads u = 400.5 / 800, about 0.5.
const char* COPY = R"(#version 330 core
uniform sampler2D uSource;
uniform vec4 uViewport;
out vec4 fragColor;
void main() {
    vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
    fragColor = vec4(texture(uSource, uv).rgb, 1.0);
}
)";

}  // namespace

bool BlurPass::Init() {
    if (!_blur.Build("blur", VERTEX, BLUR) || !_copy.Build("blur copy", VERTEX, COPY)) return false;
    _uDirection = _blur.Uniform("uDirection");
    _uSource = _blur.Uniform("uSource");
    _uCopySource = _copy.Uniform("uSource");
    _uCopyViewport = _copy.Uniform("uViewport");
    // The vertex shader makes its corners from gl_VertexID and needs no buffers, but a core
    // profile draws nothing without a vertex array bound.
    glGenVertexArrays(1, &_vertexArray);
    return true;
}

void BlurPass::Shutdown() {
    _blur.Destroy();
    _copy.Destroy();
    _full.Destroy();
    _halfA.Destroy();
    _halfB.Destroy();
    // Apply turns away empty viewports, so a zero size matches no later request and the targets
    // are created again.
    _width = _height = 0;
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    _vertexArray = 0;
}

bool BlurPass::Resize(int width, int height) {
    if (_width == width && _height == height && _halfA.Valid()) return true;
    // Halving rounds down, 801 to 400, and a viewport one pixel wide would otherwise ask for a
    // texture of width 0.
    const int hw = std::max(1, width / 2);
    const int hh = std::max(1, height / 2);
    _width = width;
    _height = height;
    return _full.Create(width, height, false) && _halfA.Create(hw, hh, false) &&
           _halfB.Create(hw, hh, false);
}

int BlurPass::Apply(GLuint framebuffer, const glm::ivec4& vp) {
    if (vp.z <= 0 || vp.w <= 0 || !Resize(vp.z, vp.w)) return 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    if (samples > 0) {
        // A multisampled screen resolves only into a rectangle of the same size, so it takes a
        // full-size copy before the shrink.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _full.Framebuffer());
        glBlitFramebuffer(vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, 0, 0, vp.z, vp.w,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _full.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _halfA.Framebuffer());
        glBlitFramebuffer(0, 0, vp.z, vp.w, 0, 0, _halfA.Width(), _halfA.Height(),
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    } else {
        // At exactly half size each linear sample falls on the corner shared by four pixels, so
        // this one blit averages them.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _halfA.Framebuffer());
        glBlitFramebuffer(vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, 0, 0, _halfA.Width(),
                          _halfA.Height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_vertexArray);
    glActiveTexture(GL_TEXTURE0);
    _blur.Use();
    glUniform1i(_uSource, 0);
    glViewport(0, 0, _halfA.Width(), _halfA.Height());
    // One wide separable pass at half size looks like several narrow ones at full size and
    // costs a fraction of them on a software rasterizer.
    glBindFramebuffer(GL_FRAMEBUFFER, _halfB.Framebuffer());
    glBindTexture(GL_TEXTURE_2D, _halfA.ColorTexture());
    // The outermost tap lies 3.23 * 1.6, about 5.2 half-size texels from the centre, or some 10
    // pixels of the full picture.
    glUniform2f(_uDirection, SPREAD, 0.0f);
    // The one triangle reaches to 3 in clip space, past the right and top edges, so it covers the
    // whole target.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, _halfA.Framebuffer());
    glBindTexture(GL_TEXTURE_2D, _halfB.ColorTexture());
    glUniform2f(_uDirection, 0.0f, SPREAD);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    _copy.Use();
    glUniform1i(_uCopySource, 0);
    glUniform4f(_uCopyViewport, static_cast<float>(vp.x), static_cast<float>(vp.y),
                static_cast<float>(vp.z), static_cast<float>(vp.w));
    glBindTexture(GL_TEXTURE_2D, _halfA.ColorTexture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
    // doing anything.
    glDepthMask(GL_TRUE);
    return 3;
}

}  // namespace engine
