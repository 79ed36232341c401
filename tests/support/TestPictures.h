// Small pictures for tests of anything that stores, sends or draws pictures.
#pragma once

#include <cstdint>

#include "engine/render/Picture.h"

namespace engine::testing {

// Every pixel differs from its neighbours in each channel, alpha included with 4 channels, so a
// picture that comes back flipped, shifted or without alpha does not compare equal.
inline Picture Gradient(int w, int h, int channels) {
    Picture picture(w, h, channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            picture.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                 static_cast<std::uint8_t>(200 - x * 10), static_cast<std::uint8_t>(255 - y * 50)});
        }
    }
    return picture;
}

}  // namespace engine::testing
