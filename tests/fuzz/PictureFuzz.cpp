// The picture loader: any bytes give a picture of a bounded size or an empty one.
#include "engine/backends/desktop/SdlImageDecoder.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static engine::SdlImageDecoder decoder;
    const engine::Picture picture = decoder.Decode({data, size}, "fuzz");
    if (!picture.Empty()) {
        fuzz::Require(picture.Width() > 0 && picture.Height() > 0);
        fuzz::Require(static_cast<long long>(picture.Width()) * picture.Height() <=
                      engine::SdlImageDecoder::MAX_PIXELS);
    }
    return 0;
}
