// A picture in memory: 8-bit RGB (or RGBA) pixels, row 0 at the top.
#include "engine/render/Picture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>

// Static linkage keeps the encoder private to this file, whoever else includes stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/Check.h"
#include "engine/Log.h"

namespace engine {

// Holds the pixels in one byte vector, row after row from the top with no padding, so RowBytes()
// is both the row length and the stride. Pixel access checks its coordinates and then computes an
// offset from Row(). Writing a file encodes the whole PNG in memory first, so a failed encoding
// leaves a file already on disk untouched.
Picture::Picture(int width, int height, int channels) {
    UA_CHECK(width >= 0 && height >= 0, "give a picture a size of zero or more pixels");
    UA_CHECK(channels == 3 || channels == 4, "make a picture with 3 (RGB) or 4 (RGBA) channels");
    _width = width;
    _height = height;
    _channels = channels;
    // RowBytes() reads _width and _channels, so both must be set by now; 4 x 2 RGB gives 12 * 2 =
    // 24 bytes.
    _pixels.assign(RowBytes() * static_cast<size_t>(_height), 0);
}

glm::u8vec4 Picture::GetPixel(int x, int y) const {
    UA_CHECK(x >= 0 && y >= 0 && x < _width && y < _height,
             "read pixels inside the picture (Picture::GetPixel)");
    // With a width of 4 in RGB, pixel (2, 1) starts at byte 12 + 2 * 3 = 18.
    const std::uint8_t* p = Row(y) + static_cast<size_t>(x) * static_cast<size_t>(_channels);
    return {p[0], p[1], p[2], _channels == 4 ? p[3] : 255};
}

void Picture::SetPixel(int x, int y, const glm::u8vec4& rgba) {
    UA_CHECK(x >= 0 && y >= 0 && x < _width && y < _height,
             "write pixels inside the picture (Picture::SetPixel)");
    std::uint8_t* p = Row(y) + static_cast<size_t>(x) * static_cast<size_t>(_channels);
    // An RGB picture drops the alpha given.
    for (int c = 0; c < _channels; ++c) p[c] = rgba[c];
}

void Picture::Fill(const glm::u8vec4& rgba) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) SetPixel(x, y, rgba);
    }
}

void Picture::FlipVertically() {
    std::vector<std::uint8_t> row(RowBytes());
    // Swaps rows from the outside in: of 5 rows, 0 and 4, then 1 and 3, while row 2 stays. The two
    // rows are never the same one, as memcpy requires.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), Row(top), RowBytes());
        std::memcpy(Row(top), Row(bottom), RowBytes());
        std::memcpy(Row(bottom), row.data(), RowBytes());
    }
}

namespace {
// Callback for the PNG encoder; `context` is the vector EncodePng passes, and appending works
// however many pieces the data comes in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> Picture::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (Empty()) return out;
    const int ok = stbi_write_png_to_func(&AppendBytes, &out, _width, _height, _channels, Data(),
                                          static_cast<int>(RowBytes()));
    // Drops partial output, so that an empty result means failure, which WritePng relies on.
    if (!ok) out.clear();
    return out;
}

bool Picture::WritePng(const std::filesystem::path& file) const {
    if (Empty()) {
        Debug::LogWarning(
            fmt::format("IMAGE: {}: nothing to write, the picture is empty", file.string()));
        return false;
    }
    const std::vector<std::uint8_t> png = EncodePng();
    if (png.empty()) {
        Debug::LogWarning(fmt::format("IMAGE: {}: PNG encoding failed", file.string()));
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so the test below catches a failed open, write or
    // flush alike.
    out.close();
    if (!out) {
        Debug::LogWarning(fmt::format("IMAGE: {}: cannot be written", file.string()));
        return false;
    }
    return true;
}

}  // namespace engine
