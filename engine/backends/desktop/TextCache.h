// Strings rendered once by the platform's text rasteriser into textures and kept while they are
// drawn; a string whose size is animated is rendered at a few steps of size and drawn scaled
// between them.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backends/desktop/TextRasterizer.h"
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
    // A text's texture and the size to draw it at: the texture's own, but for an animated size.
    struct Sized {
        const Entry* entry = nullptr;
        float width = 0.0f;
        float height = 0.0f;
    };

    static constexpr const char* REGULAR_FONT = TextRasterizer::REGULAR_FONT;
    static constexpr const char* BOLD_FONT = TextRasterizer::BOLD_FONT;
    // A string not drawn for this many frames gives its texture back (a score that changed).
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;
    // A string whose size changed within this many frames is animated; once its size has held
    // still this long it is drawn from its own size again.
    static constexpr std::uint64_t SETTLE_FRAMES = 20;
    // Animated sizes are rendered at the next size of this ratio's steps up, and drawn smaller.
    static constexpr float SIZE_STEP = 1.2f;

    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    bool Init();
    void Shutdown();

    // The texture of the text (white, alpha coverage) and its size on screen; no entry for an
    // empty text or a missing font. wrapWidth 0 breaks lines only at '\n'; a wrapped text that
    // fits on one line gets a texture as wide as the line, to be aligned by the caller.
    Sized Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
    // The size an animated text of pixelSize is rendered at: the next step up from it.
    static int SizeStep(int pixelSize);
    glm::vec2 Measure(std::string_view text, int pixelSize, bool bold);
    // Starts a frame: drops the strings that have gone unused for a while.
    void BeginFrame();
    int RasterizedThisFrame() const { return _rasterized; }
    size_t Size() const { return _entries.size(); }

  private:
    // The sizes a string was drawn at lately, each for how long without a break. A size that
    // took over from another one is animated until it has held still for SETTLE_FRAMES.
    struct SizeRun {
        int size = 0;
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        bool animated = false;
    };
    struct SizeTrack {
        std::array<SizeRun, 4> runs{};
        std::uint64_t lastUsed = 0;
    };
    // Notes that the text is drawn at pixelSize this frame; true when that size is animated.
    bool Animated(SizeTrack& track, int pixelSize) const;
    const Entry* Rasterize(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                           TextAlign align);
    // Renders the text into the entry's new texture; wrapWidth 0 breaks lines only at '\n'.
    bool Upload(Entry& entry, std::string_view text, int pixelSize, bool bold, int wrapWidth,
                TextAlign align);

    std::unique_ptr<TextRasterizer> _rasterizer = MakeTextRasterizer();
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, SizeTrack> _sizes;
    std::string _key;
    std::uint64_t _frame = 0;
    int _rasterized = 0;
    bool _started = false;
};

}  // namespace engine
