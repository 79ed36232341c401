// Strings rendered once into textures and kept while they are drawn; a string whose
// size is animated is rendered at a few steps of size and drawn scaled between them.
#include "engine/backends/desktop/TextCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Sizes are clamped so a bad layout value cannot ask for an absurd font.
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 512;

void Key(std::string& key, std::string_view text, int size, bool bold, int wrap, TextAlign align) {
    key.clear();
    fmt::format_to(std::back_inserter(key), "{}|{}|{}|{}|", size, bold ? 1 : 0, wrap,
                   static_cast<int>(align));
    key.append(text);
}

}  // namespace

TextCache::~TextCache() {
    Shutdown();
}

bool TextCache::Init() {
    _started = _rasterizer->Start();
    return _started;
}

void TextCache::Shutdown() {
    for (auto& [key, entry] : _entries) {
        if (entry.texture) glDeleteTextures(1, &entry.texture);
    }
    _entries.clear();
    if (_started) _rasterizer->Stop();
    _started = false;
}

void TextCache::BeginFrame() {
    ++_frame;
    _rasterized = 0;
    if (_frame % 30 != 0) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > EVICT_AFTER_FRAMES) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_sizes, [&](const auto& entry) {
        return _frame - entry.second.lastUsed > EVICT_AFTER_FRAMES;
    });
}

bool TextCache::Animated(SizeTrack& track, int pixelSize) const {
    // Frames count from 1, so a run that ended at frame 0 was never drawn.
    const std::uint64_t previous = _frame - 1;
    bool otherLive = false;
    SizeRun* oldest = &track.runs[0];
    for (SizeRun& run : track.runs) {
        if (run.last == 0 || run.last < previous) {
            if (run.last < oldest->last) oldest = &run;
            continue;
        }
        if (run.size == pixelSize) {
            run.last = _frame;
            if (run.animated && _frame - run.first >= SETTLE_FRAMES) run.animated = false;
            return run.animated;
        }
        otherLive = otherLive || run.last == previous;
        if (run.last < oldest->last) oldest = &run;
    }
    // A new size while another was drawn the frame before: the text is changing size. Two texts
    // showing one string at two sizes from the start are both still.
    *oldest = SizeRun{pixelSize, _frame, _frame, otherLive};
    return otherLive;
}

int TextCache::SizeStep(int pixelSize) {
    // Steps of SIZE_STEP from the smallest size, each a whole pixel larger than the last.
    int step = MIN_PIXEL_SIZE;
    while (step < pixelSize) {
        step =
            std::max(step + 1, static_cast<int>(std::lround(static_cast<float>(step) * SIZE_STEP)));
    }
    return std::min(step, MAX_PIXEL_SIZE);
}

TextCache::Sized TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                TextAlign align) {
    if (text.empty() || !_started) return {};
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    wrapWidth = std::max(wrapWidth, 0);

    // Sizes are followed per string: an animated text's wrap changes with its size.
    Key(_key, text, 0, bold, 0, TextAlign::Left);
    auto track = _sizes.find(_key);
    if (track == _sizes.end()) track = _sizes.emplace(_key, SizeTrack{}).first;
    track->second.lastUsed = _frame;
    const bool animated = Animated(track->second, pixelSize);
    const int rasterSize = animated ? SizeStep(pixelSize) : pixelSize;
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(rasterSize);
    const int rasterWrap =
        wrapWidth > 0 ? std::max(1, static_cast<int>(static_cast<float>(wrapWidth) / scale)) : 0;
    const Entry* entry = Rasterize(text, rasterSize, bold, rasterWrap, align);
    if (!entry) return {};
    return {entry, static_cast<float>(entry->width) * scale,
            static_cast<float>(entry->height) * scale};
}

const TextCache::Entry* TextCache::Rasterize(std::string_view text, int pixelSize, bool bold,
                                             int wrapWidth, TextAlign align) {
    if (!_rasterizer->HasFont(pixelSize, bold)) return nullptr;
    const bool broken = text.find('\n') != std::string_view::npos;
    if (!broken) {
        // A wrapped line is as wide as the wrap, mostly empty pixels that would still be drawn;
        // a text that fits is one line of its own width, whatever the wrap (which an animated
        // text changes with its size). Its width is kept even when it did not fit, so a text
        // that wraps is measured once.
        Key(_key, text, pixelSize, bold, 0, TextAlign::Left);
        auto it = _entries.find(_key);
        if (it == _entries.end()) {
            Entry measured;
            const std::optional<glm::ivec2> size = _rasterizer->LineSize(text, pixelSize, bold);
            measured.width = size ? size->x : std::numeric_limits<int>::max();
            measured.height = size ? size->y : 0;
            it = _entries.emplace(_key, measured).first;
        }
        Entry& line = it->second;
        line.lastUsed = _frame;
        if (wrapWidth == 0 || line.width <= wrapWidth) {
            if (!line.texture && !Upload(line, text, pixelSize, bold, 0, align)) return nullptr;
            return &line;
        }
    }
    // Alignment changes the picture only when lines of different widths share it.
    Key(_key, text, pixelSize, bold, wrapWidth, align);
    auto it = _entries.find(_key);
    if (it == _entries.end()) it = _entries.emplace(_key, Entry{}).first;
    Entry& lines = it->second;
    lines.lastUsed = _frame;
    if (!lines.texture && !Upload(lines, text, pixelSize, bold, wrapWidth, align)) return nullptr;
    return &lines;
}

bool TextCache::Upload(Entry& entry, std::string_view text, int pixelSize, bool bold, int wrapWidth,
                       TextAlign align) {
    const Picture rgba = _rasterizer->Render(text, pixelSize, bold, wrapWidth, align);
    if (rgba.Empty()) return false;

    entry.width = rgba.Width();
    entry.height = rgba.Height();
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.Width(), rgba.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.Data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++_rasterized;
    return true;
}

glm::vec2 TextCache::Measure(std::string_view text, int pixelSize, bool bold) {
    if (text.empty() || !_started) return {0.0f, 0.0f};
    const std::optional<glm::ivec2> size =
        _rasterizer->LineSize(text, std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE), bold);
    if (!size) return {0.0f, 0.0f};
    return {static_cast<float>(size->x), static_cast<float>(size->y)};
}

}  // namespace engine
