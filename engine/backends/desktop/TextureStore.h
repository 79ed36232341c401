// GL textures made from pictures, handed out as engine texture ids.
#pragma once

#include <epoxy/gl.h>

#include <unordered_map>

#include "engine/render/Picture.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class TextureStore {
  public:
    struct Entry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        bool owned = true;      // false for a render target's colour, which the target deletes
        bool bottomUp = false;  // GL rows: a render target's row 0 is its bottom
    };

    TextureStore() = default;
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;
    ~TextureStore() { Clear(); }

    TextureId Upload(const Picture& image);
    void Update(TextureId id, const Picture& image);
    void Release(TextureId id);
    // A texture that someone else owns (a render target's colour), shown bottom row first.
    TextureId Wrap(GLuint texture, int width, int height);
    const Entry* Find(TextureId id) const;
    void Clear();

  private:
    static void Fill(GLuint texture, const Picture& image);

    std::unordered_map<TextureId, Entry> _entries;
    TextureId _next = 1;
};

}  // namespace engine
