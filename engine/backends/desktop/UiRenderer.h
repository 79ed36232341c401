// Draws the UI list over the screen: coloured, textured and rounded quads and text runs.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/backends/desktop/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class TextCache;
class TextureStore;

class UiRenderer {
  public:
    bool Init();
    void Shutdown();
    // Items keep their order; consecutive items with the same texture and clip share a draw.
    // Returns the draw calls issued.
    int Draw(const UiDrawList& list, const glm::ivec2& screenSize, const TextureStore& textures,
             TextCache& texts);

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t color[4];
        float localX, localY, halfWidth, halfHeight, radius, outline;
    };
    struct Batch {
        GLuint texture;
        // A sampler of the renderer's, or 0 for the texture's own filtering.
        GLuint sampler;
        bool clipped;
        UiRect clip;
        GLsizei first;
        GLsizei count;
    };
    void AddQuad(const UiRect& rect, const glm::vec4& uv, const glm::vec4& color, float radius,
                 float outline, GLuint texture, GLuint sampler, bool clipped, const UiRect& clip);

    GlProgram _program;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _white = 0;
    // A text drawn at its texture's own size has a texel on every pixel: one fetch gives what
    // four blended would.
    GLuint _nearest = 0;
    GLint _uScreenSize = -1;
    GLint _uTexture = -1;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
};

}  // namespace engine
