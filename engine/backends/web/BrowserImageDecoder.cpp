// The pixels the browser decoded from downloads, found again by their bytes.
#include "engine/backends/web/BrowserImageDecoder.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/render/PictureHeader.h"

namespace engine {
namespace {

// Answers decode requests by looking up pixels that were made earlier. Remember stores a copy of a
// file's bytes with its picture in one list shared by the whole program, and Decode compares the
// bytes it is given with that list, so Remember must have run first for the same bytes. The format
// and the declared size are checked before the search, and WorthDecoding applies the same kind of
// checks without logging here.
enum class Format { Unknown, Png, Jpeg };

Format Sniff(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t PNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof PNG && std::equal(std::begin(PNG), std::end(PNG), bytes.begin()))
        return Format::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return Format::Jpeg;
    return Format::Unknown;
}

std::optional<DeclaredSize> Declared(std::span<const std::uint8_t> bytes, Format format) {
    // Everything that is not Png is read as a JPEG, so callers must turn Unknown away first.
    return format == Format::Png ? PngSize(bytes) : JpegSize(bytes);
}

}  // namespace

std::deque<BrowserImageDecoder::Kept>& BrowserImageDecoder::Pictures() {
    static std::deque<Kept> pictures;
    return pictures;
}

bool BrowserImageDecoder::WorthDecoding(std::span<const std::uint8_t> bytes) {
    const Format format = Sniff(bytes);
    if (format == Format::Unknown) return false;
    const std::optional<DeclaredSize> size = Declared(bytes, format);
    return size && FitsPictureLimits(*size);
}

void BrowserImageDecoder::Remember(std::span<const std::uint8_t> bytes, Picture picture) {
    std::deque<Kept>& pictures = Pictures();
    // The bytes are copied because the caller's span may not outlive the call. With KEPT at 32,
    // the 33rd picture pushes out the first.
    pictures.push_back({std::vector<std::uint8_t>(bytes.begin(), bytes.end()), std::move(picture)});
    while (pictures.size() > KEPT) pictures.pop_front();
}

Picture BrowserImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string_view source) {
    if (bytes.empty()) {
        Debug::LogWarning(fmt::format("IMAGE: {}: no bytes to decode", source));
        return {};
    }
    const Format format = Sniff(bytes);
    if (format == Format::Unknown) {
        Debug::LogWarning(fmt::format("IMAGE: {}: not a PNG or JPEG file", source));
        return {};
    }
    if (!AcceptDeclaredSize(Declared(bytes, format), source)) return {};
    const std::deque<Kept>& pictures = Pictures();
    // Newest first, so when the same bytes were remembered twice the later picture is found. The
    // entry stays in the list and can be decoded again.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        if (std::equal(it->bytes.begin(), it->bytes.end(), bytes.begin(), bytes.end()))
            return it->picture;
    }
    Debug::LogWarning(fmt::format("IMAGE: {}: cannot be decoded", source));
    return {};
}

}  // namespace engine
