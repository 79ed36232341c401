// Decodes PNG and JPEG bytes through SDL2_image, which is hardened for files from the network.
#include "engine/backends/desktop/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <optional>

#include "engine/Log.h"
#include "engine/render/PictureHeader.h"

namespace engine {

SdlImageDecoder::SdlImageDecoder() {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    _started = (IMG_Init(wanted) & wanted) == wanted;
    if (!_started)
        Debug::LogWarning(
            fmt::format("IMAGE: SDL2_image lacks PNG or JPEG support: {}", IMG_GetError()));
}

SdlImageDecoder::~SdlImageDecoder() {
    // IMG_Quit is not counted; another decoder may still be in use, and the libraries are freed
    // when the program ends anyway.
}

Picture SdlImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string_view source) {
    if (bytes.empty()) {
        Debug::LogWarning(fmt::format("IMAGE: {}: no bytes to decode", source));
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        Debug::LogWarning(fmt::format("IMAGE: {}: {}", source, SDL_GetError()));
        return {};
    }
    // Only the formats the game expects; a file claiming to be anything else is refused.
    SDL_Surface* loaded = nullptr;
    const bool png = IMG_isPNG(rw) != 0;
    const bool jpeg = !png && IMG_isJPG(rw) != 0;
    if (!png && !jpeg) {
        SDL_RWclose(rw);
        Debug::LogWarning(fmt::format("IMAGE: {}: not a PNG or JPEG file", source));
        return {};
    }
    // A few bytes can declare a picture of gigabytes; the header's size is checked first.
    const std::optional<DeclaredSize> declared = png ? PngSize(bytes) : JpegSize(bytes);
    if (!AcceptDeclaredSize(declared, source)) {
        SDL_RWclose(rw);
        return {};
    }
    loaded = IMG_LoadTyped_RW(rw, 0, png ? "PNG" : "JPG");
    SDL_RWclose(rw);
    if (!loaded) {
        Debug::LogWarning(fmt::format("IMAGE: {}: cannot be decoded: {}", source, IMG_GetError()));
        return {};
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > MAX_SIDE || loaded->h > MAX_SIDE) {
        Debug::LogWarning(
            fmt::format("IMAGE: {}: a {}x{} picture is refused", source, loaded->w, loaded->h));
        SDL_FreeSurface(loaded);
        return {};
    }
    // SDL_image loads grey and palette PNGs as indexed pictures, with a colour key when one
    // colour is transparent; the key becomes alpha in the conversion, and without one the
    // picture is opaque.
    const bool alpha =
        SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || SDL_HasColorKey(loaded) == SDL_TRUE;
    const int channels = alpha ? 4 : 3;
    SDL_Surface* converted =
        SDL_ConvertSurfaceFormat(loaded, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Debug::LogWarning(
            fmt::format("IMAGE: {}: cannot be converted: {}", source, SDL_GetError()));
        return {};
    }
    Picture picture(converted->w, converted->h, channels);
    const auto* src = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y) {
        std::memcpy(picture.Row(y),
                    src + static_cast<size_t>(y) * static_cast<size_t>(converted->pitch),
                    picture.RowBytes());
    }
    SDL_FreeSurface(converted);
    return picture;
}

}  // namespace engine
