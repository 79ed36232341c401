// The sizes PNG and JPEG headers declare.
#include "engine/render/PictureHeader.h"

#include <fmt/format.h>

#include <cstddef>

#include "engine/Log.h"

namespace engine {
namespace {

// Reads the width and height out of a picture's raw bytes and decides whether that size is
// acceptable. BigEndian does no bounds check of its own, so the PNG and JPEG readers test the
// span's length before each call.
unsigned BigEndian(std::span<const std::uint8_t> bytes, size_t at, int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

}  // namespace

std::optional<DeclaredSize> PngSize(std::span<const std::uint8_t> bytes) {
    // The signature, chunk length and chunk type take 16 bytes; width and height take 4 each,
    // which makes 24.
    if (bytes.size() < 24) return std::nullopt;
    return DeclaredSize{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

std::optional<DeclaredSize> JpegSize(std::span<const std::uint8_t> bytes) {
    size_t at = 2;  // past the start-of-image marker
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = BigEndian(bytes, at + 2, 2);
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // Height comes before width here, after the marker, the length and one precision byte.
            return DeclaredSize{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        at += 2 + length;
    }
    return std::nullopt;
}

bool FitsPictureLimits(const DeclaredSize& size) {
    // 8192 x 2048 is exactly the pixel limit and passes; 8192 x 2049 does not.
    return size.width > 0 && size.height > 0 && size.width <= PICTURE_MAX_SIDE &&
           size.height <= PICTURE_MAX_SIDE && size.width * size.height <= PICTURE_MAX_PIXELS;
}

bool AcceptDeclaredSize(const std::optional<DeclaredSize>& size, std::string_view source) {
    if (size && FitsPictureLimits(*size)) return true;
    if (size) {
        Debug::LogWarning(fmt::format("IMAGE: {}: a {}x{} picture is refused", source, size->width,
                                      size->height));
    } else {
        Debug::LogWarning(fmt::format("IMAGE: {}: its size cannot be read", source));
    }
    return false;
}

}  // namespace engine
