// What every image decoder promises about good pictures and bad bytes, run against the SDL2_image
// decoder (the only one there is).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/backends/desktop/SdlImageDecoder.h"
#include "engine/platform/ImageDecoder.h"
#include "tests/support/TestPictures.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Gradient;

// Puts each decoder in a table through the same checks: encoded bytes go into Decode, and the
// returned Picture and the messages in the Debug log are compared with what is expected. The
// inputs are made in memory, PNGs chunk by chunk with checksums worked out here and JPEGs by
// SDL2_image, so no picture files are needed. Good bytes must give the right size, channels and
// pixels; bad bytes or oversized headers must give an empty Picture and a message. The log is
// shared state, so it has to be cleared before a case that looks for a message.
struct DecoderKind {
    const char* name;
    std::function<std::unique_ptr<ImageDecoder>()> make;
};

const DecoderKind DECODER_KINDS[] = {
    {"Sdl", [] { return std::make_unique<SdlImageDecoder>(); }},
};

// Shifts of 24, 16, 8 and 0 send the highest byte first, as PNG wants for lengths, sizes and
// checksums: 100000 is 0x000186A0 and goes out as 00 01 86 A0.
void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the CRC-32
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The type is taken as an array of five so that only a four-letter literal with its terminator
// compiles; the terminator is not copied.
void PutChunk(Bytes& png, const char (&type)[5], const Bytes& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's checksum covers its type and data but
    // not its length.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // The checksum is finished before PutBigEndian starts to append, so growth of the vector
    // cannot pull the bytes away from under it.
    PutBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

// A PNG of a colour type our own encoder never writes (grey, grey with alpha, a palette),
// written by hand. `pixels` holds the samples row by row, one byte each; the image data goes in
// stored deflate blocks, which need no compressor.
Bytes HandMadePng(int width, int height, std::uint8_t colourType, const Bytes& pixels,
                  const Bytes& palette = {}, const Bytes& transparency = {}) {
    // The row size comes from the sample count, so no channel count is needed: four grey-and-alpha
    // samples in one row give 4 bytes for 2 pixels. The height must not be zero and must divide
    // the sample count evenly.
    const size_t rowBytes = pixels.size() / static_cast<size_t>(height);
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const auto row = pixels.begin() + static_cast<long>(rowBytes * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<long>(rowBytes));
    }
    Bytes zlib = {0x78, 0x01, 0x01};  // header, then one final stored block
    // A stored block has a 16-bit length, so the rows with their filter bytes must come to at most
    // 65535 bytes.
    const auto length = static_cast<std::uint16_t>(raw.size());
    // Deflate wants the length and then its complement, low byte first, unlike the rest of the
    // PNG. Three raw bytes give 03 00 FC FF.
    for (const std::uint16_t half : {length, static_cast<std::uint16_t>(~length)}) {
        zlib.push_back(static_cast<std::uint8_t>(half & 0xFF));
        zlib.push_back(static_cast<std::uint8_t>(half >> 8));
    }
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    // The Adler-32 that ends a zlib stream, taken over the raw rows with their filter bytes. For
    // 0, 10, 200 the pair (a, b) goes (1, 1), (11, 12), (211, 223), which is written as 00 DF 00
    // D3.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBigEndian(zlib, (b << 16) | a);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // Eight bits a sample and the colour type, then the compression, filter and interlace methods,
    // where zero means no interlacing.
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    // PNG fixes this order: the palette before its transparency, and both before the image data.
    // An empty list leaves its chunk out.
    if (!palette.empty()) PutChunk(png, "PLTE", palette);
    if (!transparency.empty()) PutChunk(png, "tRNS", transparency);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

// A flat-coloured JPEG from SDL2_image's own writer, written into a buffer in memory.
Bytes Jpeg(int w, int h, glm::u8vec3 colour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.x, colour.y, colour.z));
    // The memory stream cannot grow, so the whole JPEG has to fit in these 65536 bytes.
    Bytes buffer(1 << 16);
    Bytes bytes;
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 after the stream keeps SDL2_image from closing it, so its position can still be read
    // afterwards as the length of the JPEG. On failure the result stays empty, which the callers
    // assert against.
    if (rw != nullptr && IMG_SaveJPG_RW(surface, rw, 0, 100) == 0) {
        bytes.assign(buffer.begin(), buffer.begin() + static_cast<long>(SDL_RWtell(rw)));
    }
    if (rw != nullptr) SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return bytes;
}

class ImageDecoderContractTest : public ::testing::TestWithParam<DecoderKind> {
  protected:
    void SetUp() override { Debug::Clear(); }
    // GoogleTest builds a new fixture for each test and sets the parameter before that, so
    // GetParam works here and no decoder is shared between tests.
    std::unique_ptr<ImageDecoder> decoder = GetParam().make();
};

TEST_P(ImageDecoderContractTest, OurOwnPngsComeBackPixelForPixel) {
    for (const int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const Picture original = Gradient(5, 4, channels);
        EXPECT_EQ(decoder->Decode(original.EncodePng(), "memory"), original);
    }
    // A good picture must not leave a message either.
    EXPECT_FALSE(Debug::Contains("IMAGE:"));
}

TEST_P(ImageDecoderContractTest, PicturesWithAlphaKeepItAndOthersHaveThreeChannels) {
    // Red, green and blue, so indices 0 and 2 pick red and blue. Transparency is listed by palette
    // index, and an index past the end of the list is opaque: with {0}, index 0 gets alpha 0 and
    // index 2 keeps 255.
    const Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    const struct {
        const char* what;
        Bytes png;
        int channels;
        glm::u8vec4 first;  // the pixel at (0, 0)
        glm::u8vec4 last;   // the pixel at (1, 0)
    } cases[] = {
        {"grey", HandMadePng(2, 1, 0, {10, 200}), 3, {10, 10, 10, 255}, {200, 200, 200, 255}},
        {"grey with alpha",
         HandMadePng(2, 1, 4, {10, 0, 200, 128}),
         4,
         {10, 10, 10, 0},
         {200, 200, 200, 128}},
        {"palette", HandMadePng(2, 1, 3, {0, 2}, palette), 3, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"palette with a transparent colour",
         HandMadePng(2, 1, 3, {0, 2}, palette, {0}),
         4,
         {255, 0, 0, 0},
         {0, 0, 255, 255}},
        {"palette with translucent colours",
         HandMadePng(2, 1, 3, {0, 1}, palette, {64, 192}),
         4,
         {255, 0, 0, 64},
         {0, 255, 0, 192}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture picture = decoder->Decode(c.png, c.what);
        // The sizes are asserted, not just expected, because the pixel reads below need both
        // pixels to exist.
        ASSERT_EQ(picture.Width(), 2);
        ASSERT_EQ(picture.Height(), 1);
        EXPECT_EQ(picture.Channels(), c.channels);
        EXPECT_EQ(picture.GetPixel(0, 0), c.first);
        EXPECT_EQ(picture.GetPixel(1, 0), c.last);
    }
}

TEST_P(ImageDecoderContractTest, AJpegHasThreeChannels) {
    const Bytes jpeg = Jpeg(16, 8, {200, 40, 90});
    ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
    const Picture picture = decoder->Decode(jpeg, "photo.jpg");
    ASSERT_EQ(picture.Width(), 16);
    ASSERT_EQ(picture.Height(), 8);
    EXPECT_EQ(picture.Channels(), 3);
    const glm::u8vec4 pixel = picture.GetPixel(7, 3);
    // JPEG is lossy even at quality 100, so the channels may be off by up to 4.
    EXPECT_NEAR(pixel.x, 200, 4);
    EXPECT_NEAR(pixel.y, 40, 4);
    EXPECT_NEAR(pixel.z, 90, 4);
}

// A 1x1 grey PNG whose header declares another size, with the header's checksum made to match.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height) {
    Bytes png = HandMadePng(1, 1, 0, {0});
    Bytes size;
    PutBigEndian(size, width);
    PutBigEndian(size, height);
    // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts at
    // byte 16 and the height at 20.
    std::copy(size.begin(), size.end(), png.begin() + 16);
    Bytes crc;
    // The 17 bytes are the chunk type and the 13 bytes of header data; the checksum follows them
    // at 16 + 13 = 29. Without a matching one, a decoder could reject the file for damage and the
    // size would go untested.
    PutBigEndian(crc, Crc32(png.data() + 12, 17));
    std::copy(crc.begin(), crc.end(), png.begin() + 29);
    return png;
}

TEST_P(ImageDecoderContractTest, HugeDeclaredSizesAreRefusedBeforeDecoding) {
    Bytes hugeJpeg = Jpeg(16, 8, {1, 2, 3});
    ASSERT_FALSE(hugeJpeg.empty());
    // Rewrite the frame header's height and width (after its length and precision).
    for (size_t i = 2; i + 9 < hugeJpeg.size(); ++i) {
        // C0 starts a baseline frame header and C2 a progressive one.
        if (hugeJpeg[i] == 0xFF && (hugeJpeg[i + 1] == 0xC0 || hugeJpeg[i + 1] == 0xC2)) {
            // After the two marker bytes come two of length and one of precision, so the height is
            // at i + 5 and the width at i + 7. 0xFFF0 is 65520.
            hugeJpeg[i + 5] = 0xFF;
            hugeJpeg[i + 6] = 0xF0;
            hugeJpeg[i + 7] = 0xFF;
            hugeJpeg[i + 8] = 0xF0;
            break;
        }
    }
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {{"PNG of 100000x100000", PngDeclaring(100000, 100000)},
                 {"PNG of 8000x8000", PngDeclaring(8000, 8000)},
                 {"PNG of 1x9000", PngDeclaring(1, 9000)},
                 {"JPEG of 65520x65520", hugeJpeg}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::Clear();
        EXPECT_TRUE(decoder->Decode(c.bytes, "board/0.jpg").Empty());
        // An empty picture alone could also mean that decoding failed; this message shows that the
        // size was the reason.
        EXPECT_TRUE(Debug::Contains("is refused")) << c.what;
    }
}

TEST_P(ImageDecoderContractTest, BytesThatAreNoPictureGiveAnEmptyPictureAndAWarning) {
    Bytes truncated = Gradient(16, 16, 3).EncodePng();
    // The first half still holds the signature and header, so the start looks like a good PNG.
    truncated.resize(truncated.size() / 2);
    Bytes badCrc = Gradient(4, 4, 3).EncodePng();
    badCrc[30] ^= 0xFF;  // inside IHDR: its checksum no longer matches
    const Bytes signatureOnly = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    const Bytes text = {'h', 't', 'm', 'l', '>', '<'};
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {{"nothing", {}},
                 {"half a PNG", truncated},
                 {"a damaged header", badCrc},
                 {"a signature and nothing else", signatureOnly},
                 {"a GIF", gif},
                 {"text", text}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::Clear();
        EXPECT_TRUE(decoder->Decode(c.bytes, "board/icon.png").Empty());
        // The warning has to carry the name given to Decode, so that the log tells which picture
        // was bad.
        EXPECT_TRUE(Debug::Contains("IMAGE: board/icon.png"));
    }
}

// The names become the last part of the test names, as in "/Sdl", so they must be unique and hold
// only letters, digits and underscores. A further decoder needs just a row in the table.
INSTANTIATE_TEST_SUITE_P(Decoders, ImageDecoderContractTest, ::testing::ValuesIn(DECODER_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
