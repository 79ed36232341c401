// SDL_ttf's fonts by size, its blended rendering and its wrapping.
#include "engine/backends/desktop/SdlTextRasterizer.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine {

// Draws UTF-8 text into RGBA pictures and measures single lines of it. LineSize and Render both
// get their font from Font, which opens one on first request and keeps it by size and weight until
// Stop. Start has to succeed first: until then Font gives null, LineSize gives nullopt and Render
// gives an empty picture.
std::unique_ptr<TextRasterizer> MakeTextRasterizer() {
    return std::make_unique<SdlTextRasterizer>();
}

bool SdlTextRasterizer::Start() {
    // TTF_Init counts its callers, so this pairs with the TTF_Quit in Stop.
    if (TTF_Init() != 0) {
        Debug::LogWarning(fmt::format("RENDER: SDL_ttf cannot start: {}", TTF_GetError()));
        return false;
    }
    _started = true;
    return true;
}

void SdlTextRasterizer::Stop() {
    // Fonts are closed while SDL_ttf is still up, so this loop must stay ahead of TTF_Quit. A null
    // entry marks a font that failed to open.
    for (auto& [key, font] : _fonts) {
        if (font) TTF_CloseFont(font);
    }
    _fonts.clear();
    // The flag keeps TTF_Quit to one call per successful Start, so a second Stop, such as the
    // destructor's, does nothing.
    if (_started) TTF_Quit();
    _started = false;
}

TTF_Font* SdlTextRasterizer::Font(int pixelSize, bool bold) {
    if (!_started) return nullptr;
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // SDL_ttf sizes are points at 72 dpi, which is one pixel each.
    TTF_Font* font = TTF_OpenFont(bold ? BOLD_FONT : REGULAR_FONT, pixelSize);
    if (!font && !_warnedMissingFont) {
        Debug::LogWarning(fmt::format("RENDER: font {} cannot be opened ({}); texts are not drawn",
                                      bold ? BOLD_FONT : REGULAR_FONT, TTF_GetError()));
        _warnedMissingFont = true;
    }
    // A failed open is stored as null too, so the same size and weight does not go back to the
    // disk on each call; Stop clears the entry.
    _fonts.emplace(key, font);
    return font;
}

std::optional<glm::ivec2> SdlTextRasterizer::LineSize(std::string_view text, int pixelSize,
                                                      bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return std::nullopt;
    int w = 0;
    int h = 0;
    // The copy supplies the terminating zero that SDL_ttf needs and a string_view need not have.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return std::nullopt;
    return glm::ivec2{w, h};
}

Picture SdlTextRasterizer::Render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                  TextAlign align) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {};
    const std::string utf8(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = nullptr;
    // SDL_ttf's wrapped rendering breaks only at '\n' when given no width.
    if (wrapWidth > 0 || utf8.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
        // The clamp matters because a negative width cast to Uint32 would become a huge one; 0
        // leaves only the breaks at '\n'.
        rendered = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white,
                                                  static_cast<Uint32>(std::max(wrapWidth, 0)));
    } else {
        rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    }
    if (!rendered) {
        Debug::LogWarning(
            fmt::format("RENDER: text \"{}\" cannot be rendered: {}", utf8, TTF_GetError()));
        return {};
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, which a plain copy
    // into four channels relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    Picture picture(rgba->w, rgba->h, 4);
    // Rows are copied one by one because the surface's pitch may be wider than the picture's row.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.Row(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    picture.RowBytes());
    }
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace engine
