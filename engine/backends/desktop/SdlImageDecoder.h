// Decodes PNG and JPEG bytes through SDL2_image, which is hardened for files from the network.
#pragma once

#include "engine/platform/ImageDecoder.h"
#include "engine/render/PictureHeader.h"

namespace engine {

// Needs no window and no SDL video: headless runs decode with it too.
class SdlImageDecoder final : public ImageDecoder {
  public:
    SdlImageDecoder();
    ~SdlImageDecoder() override;
    SdlImageDecoder(const SdlImageDecoder&) = delete;
    SdlImageDecoder& operator=(const SdlImageDecoder&) = delete;

    Picture Decode(std::span<const std::uint8_t> bytes, std::string_view source) override;

    // Pictures larger than this on either side, or with more pixels in all, are refused from
    // the size their header declares, before anything is allocated for them.
    static constexpr int MAX_SIDE = PICTURE_MAX_SIDE;
    static constexpr long long MAX_PIXELS = PICTURE_MAX_PIXELS;

  private:
    bool _started = false;
};

}  // namespace engine
