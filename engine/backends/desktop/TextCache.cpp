// Strings rendered once by SDL_ttf into textures and kept while they are drawn.
#include "engine/backends/desktop/TextCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Sizes are clamped so a bad layout value cannot ask for an absurd font.
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 512;

std::string Key(std::string_view text, int size, bool bold, int wrap, TextAlign align) {
    std::string key =
        fmt::format("{}|{}|{}|{}|", size, bold ? 1 : 0, wrap, static_cast<int>(align));
    key.append(text);
    return key;
}

}  // namespace

TextCache::~TextCache() {
    Shutdown();
}

bool TextCache::Init() {
    // TTF_Init counts its callers, so this pairs with the TTF_Quit in Shutdown.
    if (TTF_Init() != 0) {
        Debug::LogWarning(fmt::format("RENDER: SDL_ttf cannot start: {}", TTF_GetError()));
        return false;
    }
    _ttfStarted = true;
    return true;
}

void TextCache::Shutdown() {
    for (auto& [key, entry] : _entries) {
        if (entry.texture) glDeleteTextures(1, &entry.texture);
    }
    _entries.clear();
    for (auto& [key, font] : _fonts) {
        if (font) TTF_CloseFont(font);
    }
    _fonts.clear();
    if (_ttfStarted) TTF_Quit();
    _ttfStarted = false;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // SDL_ttf sizes are points at 72 dpi, which is one pixel each.
    TTF_Font* font = TTF_OpenFont(bold ? BOLD_FONT : REGULAR_FONT, pixelSize);
    if (!font && !_warnedMissingFont) {
        Debug::LogWarning(fmt::format("RENDER: font {} cannot be opened ({}); texts are not drawn",
                                      bold ? BOLD_FONT : REGULAR_FONT, TTF_GetError()));
        _warnedMissingFont = true;
    }
    _fonts.emplace(key, font);
    return font;
}

void TextCache::BeginFrame() {
    ++_frame;
    _rasterized = 0;
    if (_frame % 30 != 0) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > EVICT_AFTER_FRAMES) {
            glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize, bool bold,
                                       int wrapWidth, TextAlign align) {
    if (text.empty() || !_ttfStarted) return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    wrapWidth = std::max(wrapWidth, 0);
    const bool multiline = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
    // Alignment only changes the picture when lines of different widths share it.
    const std::string key =
        Key(text, pixelSize, bold, wrapWidth, multiline ? align : TextAlign::Left);
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    const std::string utf8(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = nullptr;
    if (multiline) {
        TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
        rendered = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white,
                                                  static_cast<Uint32>(wrapWidth));
    } else {
        rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    }
    if (!rendered) {
        Debug::LogWarning(
            fmt::format("RENDER: text \"{}\" cannot be rendered: {}", utf8, TTF_GetError()));
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;

    Entry entry;
    entry.width = rgba->w;
    entry.height = rgba->h;
    entry.lastUsed = _frame;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    ++_rasterized;
    return &_entries.emplace(key, entry).first->second;
}

glm::vec2 TextCache::Measure(std::string_view text, int pixelSize, bool bold) {
    if (text.empty() || !_ttfStarted) return {0.0f, 0.0f};
    TTF_Font* font = Font(std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE), bold);
    if (!font) return {0.0f, 0.0f};
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {0.0f, 0.0f};
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
