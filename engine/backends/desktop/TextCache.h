// Strings rendered once by SDL_ttf into textures and kept while they are drawn.
#pragma once

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderFrame.h"

namespace engine {

class TextCache {
  public:
    struct Entry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // A string not drawn for this many frames gives its texture back (a score that changed).
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;

    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    bool Init();
    void Shutdown();

    // The texture of the text (white, alpha coverage); null for an empty text or a missing font.
    // wrapWidth 0 breaks lines only at '\n'.
    const Entry* Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                     TextAlign align);
    glm::vec2 Measure(std::string_view text, int pixelSize, bool bold);
    // Starts a frame: drops the strings that have gone unused for a while.
    void BeginFrame();
    int RasterizedThisFrame() const { return _rasterized; }
    size_t Size() const { return _entries.size(); }

  private:
    TTF_Font* Font(int pixelSize, bool bold);

    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::unordered_map<std::string, Entry> _entries;
    std::uint64_t _frame = 0;
    int _rasterized = 0;
    bool _ttfStarted = false;
    bool _warnedMissingFont = false;
};

}  // namespace engine
