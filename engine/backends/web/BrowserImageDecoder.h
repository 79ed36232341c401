// Pictures decoded by the browser's own decoder, which is hardened for files from the network.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/platform/ImageDecoder.h"

namespace engine {

// The browser decodes only asynchronously, and Decode must answer at once, so pictures are
// decoded as they download: the HTTP client hands each PNG or JPEG body it receives to the
// browser before the request completes, and remembers the pixels here next to the bytes. Decode
// then finds the pixels of the same bytes. Bytes the browser never saw (or could not decode)
// give an empty picture and an "IMAGE:" warning, as a broken file does on the desktop.
class BrowserImageDecoder final : public ImageDecoder {
  public:
    // How many downloaded pictures are kept for decoding; the oldest goes first.
    static constexpr size_t KEPT = 32;

    Picture Decode(std::span<const std::uint8_t> bytes, std::string_view source) override;

    // The HTTP client's side: the pixels the browser made of these bytes.
    static void Remember(std::span<const std::uint8_t> bytes, Picture picture);
    // Whether the bytes open like a PNG or JPEG file whose declared size is within the limits,
    // so the browser may be asked to decode them.
    static bool WorthDecoding(std::span<const std::uint8_t> bytes);

  private:
    struct Kept {
        std::vector<std::uint8_t> bytes;
        Picture picture;
    };
    static std::deque<Kept>& Pictures();
};

}  // namespace engine
