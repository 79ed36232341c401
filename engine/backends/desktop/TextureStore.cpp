// GL textures made from pictures, handed out as engine texture ids.
#include "engine/backends/desktop/TextureStore.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {

// Keeps a table from engine texture ids to GL textures and fills those textures from pictures.
// Upload makes a texture under a new id, Update refills it under the same id, and Wrap enters a
// texture that belongs to someone else. The owned flag then decides whether Release and Clear
// delete the GL texture or only forget it. Ids come from a counter that Clear leaves running. The
// GL context must be current, also when the destructor runs Clear.
void TextureStore::Fill(GLuint texture, const Picture& image) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // The rows follow each other without padding. At GL's default alignment of 4, an RGB picture 3
    // pixels wide (9 bytes a row) would be read in steps of 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Picture row 0 is its top and lands in texture row 0, so v = 0 is the top edge.
    // The sized format matches the data's, as OpenGL ES (WebGL2) requires.
    const bool alpha = image.Channels() == 4;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, image.Width(), image.Height(), 0,
                 alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.Data());
    // No mipmaps are made, and GL's default minifying filter needs them, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureId TextureStore::Upload(const Picture& image) {
    if (image.Empty()) {
        Debug::LogWarning("RENDER: an empty picture cannot become a texture");
        return NO_TEXTURE;
    }
    Entry entry;
    glGenTextures(1, &entry.texture);
    Fill(entry.texture, image);
    entry.width = image.Width();
    entry.height = image.Height();
    const TextureId id = _next++;
    _entries.emplace(id, entry);
    return id;
}

void TextureStore::Update(TextureId id, const Picture& image) {
    auto it = _entries.find(id);
    // A wrapped texture is refused as well as an unknown id: its storage belongs to the render
    // target.
    if (it == _entries.end() || !it->second.owned) {
        Debug::LogWarning(
            fmt::format("RENDER: texture {} cannot be updated: it is not an uploaded picture", id));
        return;
    }
    // An empty picture leaves the old contents and size in place.
    if (image.Empty()) return;
    Fill(it->second.texture, image);
    it->second.width = image.Width();
    it->second.height = image.Height();
}

void TextureStore::Release(TextureId id) {
    auto it = _entries.find(id);
    if (it == _entries.end()) return;
    if (it->second.owned) glDeleteTextures(1, &it->second.texture);
    _entries.erase(it);
}

TextureId TextureStore::Wrap(GLuint texture, int width, int height) {
    const TextureId id = _next++;
    _entries.emplace(id, Entry{texture, width, height, false, true});
    return id;
}

const TextureStore::Entry* TextureStore::Find(TextureId id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : &it->second;
}

void TextureStore::Clear() {
    for (auto& [id, entry] : _entries) {
        if (entry.owned && entry.texture) glDeleteTextures(1, &entry.texture);
    }
    _entries.clear();
}

}  // namespace engine
