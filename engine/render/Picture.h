// A picture in memory: 8-bit RGB (or RGBA) pixels, row 0 at the top.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Picture {
  public:
    Picture() = default;
    // Black (and transparent, with 4 channels).
    Picture(int width, int height, int channels = 3);

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Channels() const { return _channels; }
    bool Empty() const { return _width == 0 || _height == 0; }
    size_t RowBytes() const { return static_cast<size_t>(_width) * static_cast<size_t>(_channels); }
    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }
    std::uint8_t* Row(int y) { return _pixels.data() + RowBytes() * static_cast<size_t>(y); }
    const std::uint8_t* Row(int y) const {
        return _pixels.data() + RowBytes() * static_cast<size_t>(y);
    }

    // Alpha reads 255 for an RGB picture.
    glm::u8vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::u8vec4& rgba);
    void Fill(const glm::u8vec4& rgba);
    void FlipVertically();

    // A failure is an "IMAGE:" warning and false.
    bool WritePng(const std::filesystem::path& file) const;
    // Empty for an empty picture.
    std::vector<std::uint8_t> EncodePng() const;

    bool operator==(const Picture& other) const = default;

  private:
    int _width = 0;
    int _height = 0;
    int _channels = 3;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
