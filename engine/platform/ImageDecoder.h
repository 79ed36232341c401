// Turns the bytes of a PNG or JPEG file into a picture; the real decoder lives in a backend.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/render/Picture.h"

namespace engine {

class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    // Bytes may come from the network: a bad or hostile file gives an empty picture and an
    // "IMAGE:" warning naming `source`. Pictures with alpha keep it (4 channels), others have 3.
    virtual Picture Decode(std::span<const std::uint8_t> bytes, std::string_view source) = 0;
};

}  // namespace engine
