// What a PNG or JPEG file's first bytes say about it, read before anything decodes it: a few
// bytes can declare a picture of gigabytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

struct DeclaredSize {
    long long width = 0;
    long long height = 0;
};

// Pictures larger than this on either side, or with more pixels in all, are refused.
inline constexpr int PICTURE_MAX_SIDE = 8192;
inline constexpr long long PICTURE_MAX_PIXELS = 4096LL * 4096LL;

// The size a PNG's header declares: its first chunk, IHDR, opens with width and height.
std::optional<DeclaredSize> PngSize(std::span<const std::uint8_t> bytes);
// The size a JPEG's frame header declares, found by walking the segments up to it.
std::optional<DeclaredSize> JpegSize(std::span<const std::uint8_t> bytes);
// Within the limits above.
bool FitsPictureLimits(const DeclaredSize& size);
// A size that was declared and fits; otherwise false, with an "IMAGE:" warning naming `source`.
bool AcceptDeclaredSize(const std::optional<DeclaredSize>& size, std::string_view source);

}  // namespace engine
