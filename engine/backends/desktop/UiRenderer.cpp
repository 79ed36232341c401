// Draws the UI list over the screen: coloured, textured and rounded quads and text runs.
#include "engine/backends/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backends/desktop/TextCache.h"
#include "engine/backends/desktop/TextureStore.h"

namespace engine {
namespace {

// Turns a UI list into one run of vertices and a list of batches, then draws them in list order
// onto the default framebuffer. Draw places each item, and AddQuad appends its two triangles,
// opening a new batch when the texture, sampler or clip changes. Corner and outline values travel
// with each vertex, so quads of different shapes can share a batch. Positions are pixels from the
// top left with y down, which the vertex shader flips for GL. Init must have succeeded before
// Draw, and Shutdown needs the context still current.
const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// Rounded corners come from the distance to a rounded rectangle, a pixel of it anti-aliased; an
// outline keeps only the band of that width inside the edge.
const char* FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float r = vShape.z;
    float band = vShape.w;
    if (r > 0.0 || band > 0.0) {
        vec2 q = abs(vLocal) - (vShape.xy - vec2(r));
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        c.w *= clamp(0.5 - d, 0.0, 1.0);
        if (band > 0.0) c.w *= clamp(0.5 + d + band, 0.0, 1.0);
    }
    // A clear pixel (a text's margin, outside a rounded corner) would blend to what is there.
    if (c.w <= 0.0) discard;
    fragColor = c;
}
)";

// Clamps first, since a colour above 1 would not fit a byte; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Two unclipped items match whatever their clip rectangles hold, so an unused rectangle does not
// split a batch.
bool SameClip(bool a, const UiRect& ra, bool b, const UiRect& rb) {
    if (a != b) return false;
    return !a || (ra.x == rb.x && ra.y == rb.y && ra.width == rb.width && ra.height == rb.height);
}

}  // namespace

bool UiRenderer::Init() {
    if (!_program.Build("ui", VERTEX, FRAGMENT)) return false;
    _uScreenSize = _program.Uniform("uScreenSize");
    _uTexture = _program.Uniform("uTexture");
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    // The buffer must be bound before the attribute calls: each one records the current buffer in
    // the vertex array. The attribute numbers match the layout locations in the vertex shader.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 128 reaches the shader as about 0.502.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, halfWidth)));
    glBindVertexArray(0);

    // The shader always multiplies by a texel; a white one leaves the vertex colour as it is, so
    // plain quads need no shader of their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A bound sampler overrides the texture's own filtering, so a text can be drawn with nearest
    // filtering without changing its texture.
    glGenSamplers(1, &_nearest);
    glSamplerParameteri(_nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(_nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(_nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(_nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void UiRenderer::Shutdown() {
    _program.Destroy();
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    if (_white) glDeleteTextures(1, &_white);
    if (_nearest) glDeleteSamplers(1, &_nearest);
    _vertexBuffer = _vertexArray = _white = _nearest = 0;
}

// The uv holds left, top, right and bottom in x, y, z and w.
void UiRenderer::AddQuad(const UiRect& rect, const glm::vec4& uv, const glm::vec4& color,
                         float radius, float outline, GLuint texture, GLuint sampler, bool clipped,
                         const UiRect& clip) {
    // Dropped before the batch check, so an invisible item does not split a batch.
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.w <= 0.0f) return;
    const float hw = rect.width * 0.5f;
    const float hh = rect.height * 0.5f;
    // A corner cannot be larger than half the shorter side: a 100 x 20 quad asking for radius 30
    // gets 10 and has round ends.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    const std::uint8_t rgba[4] = {ToByte(color.x), ToByte(color.y), ToByte(color.z),
                                  ToByte(color.w)};
    const float xs[2] = {rect.x, rect.x + rect.width};
    const float ys[2] = {rect.y, rect.y + rect.height};
    const float us[2] = {uv.x, uv.z};
    const float vs[2] = {uv.y, uv.w};
    // Pairs of x and y indexes: top left, top right, bottom right, then top left, bottom right,
    // bottom left.
    const int order[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    // Only the last batch may be extended. Joining an earlier one would change what covers what,
    // so textures A, B, A make three batches.
    if (_batches.empty() || _batches.back().texture != texture ||
        _batches.back().sampler != sampler ||
        !SameClip(_batches.back().clipped, _batches.back().clip, clipped, clip)) {
        _batches.push_back(
            Batch{texture, sampler, clipped, clip, static_cast<GLsizei>(_vertices.size()), 0});
    }
    for (const auto& [ix, iy] : order) {
        Vertex v{};
        v.x = xs[ix];
        v.y = ys[iy];
        v.u = us[ix];
        v.v = vs[iy];
        std::copy(rgba, rgba + 4, v.color);
        // Measured from the quad's centre, as the shader's distance needs it: across a 100 pixel
        // quad it runs from -50 to 50.
        v.localX = xs[ix] - (rect.x + hw);
        v.localY = ys[iy] - (rect.y + hh);
        v.halfWidth = hw;
        v.halfHeight = hh;
        v.radius = radius;
        v.outline = std::max(outline, 0.0f);
        _vertices.push_back(v);
    }
    _batches.back().count += 6;
}

int UiRenderer::Draw(const UiDrawList& list, const glm::ivec2& screen, const TextureStore& textures,
                     TextCache& texts) {
    _vertices.clear();
    _batches.clear();
    for (const UiItem& item : list.items) {
        if (const auto* quad = std::get_if<UiQuad>(&item)) {
            // Stays white when the quad has no texture or its id is not found; the quad is then
            // drawn in its plain colour.
            GLuint texture = _white;
            glm::vec4 uv = quad->uv;
            if (quad->texture != NO_TEXTURE) {
                if (const TextureStore::Entry* entry = textures.Find(quad->texture)) {
                    texture = entry->texture;
                    if (entry->bottomUp) uv = {uv.x, 1.0f - uv.y, uv.z, 1.0f - uv.w};
                }
            }
            AddQuad(quad->rect, uv, quad->color, quad->cornerRadius, quad->outline, texture, 0,
                    quad->clipped, quad->clip);
        } else if (const auto* text = std::get_if<UiText>(&item)) {
            const int size = static_cast<int>(std::lround(text->fontSize));
            // Rounded down so that lines do not outgrow the rectangle: 199.6 wraps at 199. A width
            // below one pixel gives 0, which means no wrapping.
            const int wrap = text->wrap ? static_cast<int>(std::floor(text->rect.width)) : 0;
            const TextCache::Sized sized =
                texts.Get(text->text, size, text->bold, wrap, text->align);
            if (!sized.entry) continue;
            const float w = sized.width;
            const float h = sized.height;
            float x = text->rect.x;
            // A text 120 wide in a rectangle 200 wide at x = 10 starts at 50. One wider than the
            // rectangle sticks out equally on both sides.
            if (text->align == TextAlign::Center) x += (text->rect.width - w) * 0.5f;
            if (text->align == TextAlign::Right) x += text->rect.width - w;
            float y = text->rect.y;
            if (text->verticalAlign == TextVerticalAlign::Middle)
                y += (text->rect.height - h) * 0.5f;
            if (text->verticalAlign == TextVerticalAlign::Bottom) y += text->rect.height - h;
            // Whole pixels keep the glyphs as sharp as SDL_ttf drew them.
            const UiRect placed{std::round(x), std::round(y), w, h};
            // At any other size nearest filtering would drop or double texels, so sampler 0 leaves
            // the texture's own filtering in force.
            const bool ownSize = w == static_cast<float>(sized.entry->width) &&
                                 h == static_cast<float>(sized.entry->height);
            AddQuad(placed, {0.0f, 0.0f, 1.0f, 1.0f}, text->color, 0.0f, 0.0f, sized.entry->texture,
                    ownSize ? _nearest : 0, text->clipped, text->clip);
        }
    }
    if (_vertices.empty()) return 0;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    // Depth testing and culling stay off after Draw, while depth writes, blending and the scissor
    // are reset at its end.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // The triangles run clockwise on screen, which GL by default counts as facing away.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 over 0.5 gives 0.75, where the colour's factors would give
    // 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniform2f(_uScreenSize, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    int draws = 0;
    for (const Batch& batch : _batches) {
        if (batch.clipped) {
            // Edges are widened to whole pixels: a clip at x = 10.4, 20 wide, covers 10 to 31.
            const int x0 = static_cast<int>(std::floor(batch.clip.x));
            const int y0 = static_cast<int>(std::floor(batch.clip.y));
            const int x1 = static_cast<int>(std::ceil(batch.clip.x + batch.clip.width));
            const int y1 = static_cast<int>(std::ceil(batch.clip.y + batch.clip.height));
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom, so the clip's lower edge gives the origin:
            // rows 100 to 300 of a 960 pixel screen start at 660. A negative size would be a GL
            // error, hence the max.
            glScissor(x0, screen.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glBindSampler(0, batch.sampler);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++draws;
    }
    // Left bound, the sampler would override the filtering of whatever is drawn next from unit 0.
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // With depth writes off, a later glClear would leave the depth buffer untouched.
    glDepthMask(GL_TRUE);
    return draws;
}

}  // namespace engine
