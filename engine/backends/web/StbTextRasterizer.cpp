// stb_truetype over the font files: UTF-8 to code points, kerning, greedy wrapping at spaces.
#include "engine/backends/web/StbTextRasterizer.h"

#include <fmt/format.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"

namespace engine {

// Turns a UTF-8 string into a white picture whose alpha holds the glyphs' coverage. A face is read
// from its font file on first use and kept until Stop, while the pixel metrics are worked out anew
// for each call. Render decodes the text to code points, wraps them into lines, sizes the picture
// from the measured lines and then draws each line at its alignment. Measuring and drawing step
// the pen by the same advances and kerning, so a change to one must be made to the other or glyphs
// fall outside the picture.
struct StbTextRasterizer::Face {
    std::vector<unsigned char> file;
    // stb_truetype keeps a pointer into `file` here and reads the glyphs from it, so the bytes
    // must stay in place, unchanged, as long as the face is used.
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

namespace {

// Code points of UTF-8 text; a broken sequence is U+FFFD, as the desktop's library draws it.
std::vector<int> CodePoints(std::string_view text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length of the sequence; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // A sequence cut off by the end of the text is caught here too, so the loop below never
        // reads past the end.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2, the mask
        // 0x1F and the lead gives 3; then (3 << 6) | 0x29 is 0xE9.
        int code = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so a good character behind it
        // survives: C3 41 gives U+FFFD and then 'A'.
        i += ok ? static_cast<size_t>(length) : 1;
    }
    return out;
}

struct Metrics {
    float scale = 0.0f;
    int height = 0;    // one line
    int lineSkip = 0;  // from one line's top to the next one's
    float baseline = 0.0f;
};

// The descent is negative below the baseline, so subtracting it adds its depth. With 1024 units to
// the em, ascent 800, descent -224, gap 96 and a size of 16, the scale is 1/64, the height 16, the
// line skip 17.5 rounded up to 18 and the baseline 12.5.
Metrics MetricsOf(const StbTextRasterizer::Face& face, int pixelSize) {
    Metrics m;
    m.scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(pixelSize));
    m.height =
        static_cast<int>(std::ceil(static_cast<float>(face.ascent - face.descent) * m.scale));
    m.lineSkip = static_cast<int>(
        std::ceil(static_cast<float>(face.ascent - face.descent + face.lineGap) * m.scale));
    m.baseline = static_cast<float>(face.ascent) * m.scale;
    return m;
}

// The pen's travel in unrounded pixels: scaled advances plus the kerning of each neighbouring
// pair. The last code point has no pair, and an empty line gives 0.
float Advance(const StbTextRasterizer::Face& face, const Metrics& m, const std::vector<int>& line) {
    float x = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, line[i], &advance, &bearing);
        x += static_cast<float>(advance) * m.scale;
        if (i + 1 < line.size())
            x += static_cast<float>(
                     stbtt_GetCodepointKernAdvance(&face.info, line[i], line[i + 1])) *
                 m.scale;
    }
    return x;
}

// Rounded up so that a fraction of a pixel still gets its column: 41.2 becomes 42.
int Width(const StbTextRasterizer::Face& face, const Metrics& m, const std::vector<int>& line) {
    return static_cast<int>(std::ceil(Advance(face, m, line)));
}

// Lines of at most wrapWidth pixels, broken at spaces (a word wider than that has a line of its
// own) and at every '\n'.
std::vector<std::vector<int>> Wrap(const StbTextRasterizer::Face& face, const Metrics& m,
                                   const std::vector<int>& text, int wrapWidth) {
    // Starting with one empty line keeps lines.back() valid and gives empty text one line.
    std::vector<std::vector<int>> lines(1);
    std::vector<int> word;
    // Moves the gathered word to the current line, or to a new one if it does not fit. An empty
    // word does nothing, so runs of spaces and spaces at a line's ends vanish.
    auto place = [&] {
        if (word.empty()) return;
        std::vector<int>& line = lines.back();
        std::vector<int> joined = line;
        if (!joined.empty()) joined.push_back(' ');
        joined.insert(joined.end(), word.begin(), word.end());
        // The whole joined line is measured, so the space and its kerning count. With a wrap of
        // 100, a line that would grow to 110 stays as it was and the word starts the next one. An
        // empty line takes any word, and a wrap of 0 never breaks here.
        if (wrapWidth > 0 && !line.empty() && Width(face, m, joined) > wrapWidth) {
            lines.push_back(word);
        } else {
            line = std::move(joined);
        }
        word.clear();
    };
    for (const int c : text) {
        if (c == '\n') {
            place();
            // Added even after an empty line, so "a\n\nb" keeps its blank line in the middle.
            lines.emplace_back();
        } else if (c == ' ') {
            place();
        } else {
            word.push_back(c);
        }
    }
    // The last word has no space or newline after it to place it.
    place();
    return lines;
}

void DrawLine(const StbTextRasterizer::Face& face, const Metrics& m, const std::vector<int>& line,
              float left, int top, Picture& picture) {
    float x = left;
    for (size_t i = 0; i < line.size(); ++i) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, line[i], &advance, &bearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The pen's fraction of a pixel goes into the glyph's rasterising, so the spacing is not
        // rounded glyph by glyph.
        const float shift = x - std::floor(x);
        stbtt_GetCodepointBitmapBoxSubpixel(&face.info, line[i], m.scale, m.scale, shift, 0.0f, &x0,
                                            &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still moves on below.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<size_t>(w) * static_cast<size_t>(h));
            stbtt_MakeCodepointBitmapSubpixel(&face.info, glyph.data(), w, h, w, m.scale, m.scale,
                                              shift, 0.0f, line[i]);
            const int gx = static_cast<int>(std::floor(x)) + x0;
            // y0 counts from the baseline and is negative above it: a baseline of 12.5 rounds to
            // 13, and a y0 of -10 puts the glyph's first row 3 below `top`.
            const int gy = top + static_cast<int>(std::lround(m.baseline)) + y0;
            for (int row = 0; row < h; ++row) {
                const int py = gy + row;
                if (py < 0 || py >= picture.Height()) continue;
                std::uint8_t* out = picture.Row(py);
                for (int col = 0; col < w; ++col) {
                    const int px = gx + col;
                    if (px < 0 || px >= picture.Width()) continue;
                    const unsigned char a =
                        glyph[static_cast<size_t>(row) * static_cast<size_t>(w) +
                              static_cast<size_t>(col)];
                    std::uint8_t& alpha = out[px * 4 + 3];
                    // The larger coverage wins, so where two glyphs' boxes overlap the empty part
                    // of one does not erase the other.
                    alpha = static_cast<std::uint8_t>(std::max<int>(alpha, a));
                }
            }
        }
        x += static_cast<float>(advance) * m.scale;
        if (i + 1 < line.size())
            x += static_cast<float>(
                     stbtt_GetCodepointKernAdvance(&face.info, line[i], line[i + 1])) *
                 m.scale;
    }
}

}  // namespace

std::unique_ptr<TextRasterizer> MakeTextRasterizer() {
    return std::make_unique<StbTextRasterizer>();
}

StbTextRasterizer::StbTextRasterizer() = default;
StbTextRasterizer::~StbTextRasterizer() = default;

bool StbTextRasterizer::Start() {
    return true;
}

void StbTextRasterizer::Stop() {
    _faces.clear();
}

// Gives the face of a weight, reading its file on the first call. A failure is stored as null, so
// the file is not tried again until Stop empties the map; only the first failure is logged,
// whichever weight it was.
StbTextRasterizer::Face* StbTextRasterizer::Load(bool bold) {
    if (auto it = _faces.find(bold); it != _faces.end()) return it->second.get();
    const char* path = bold ? BOLD_FONT : REGULAR_FONT;
    auto face = std::make_unique<Face>();
    std::ifstream in(path, std::ios::binary);
    face->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file stands for one that could not be opened, and stb_truetype is not asked about
    // it.
    const int offset = face->file.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->file.data(), offset)) {
        if (!_warned) {
            Debug::LogWarning(
                fmt::format("RENDER: font {} cannot be opened; texts are not drawn", path));
            _warned = true;
        }
        face.reset();
    } else {
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    }
    return _faces.emplace(bold, std::move(face)).first->second.get();
}

bool StbTextRasterizer::HasFont(int pixelSize, bool bold) {
    return pixelSize > 0 && Load(bold) != nullptr;
}

std::optional<glm::ivec2> StbTextRasterizer::LineSize(std::string_view text, int pixelSize,
                                                      bool bold) {
    const Face* face = pixelSize > 0 ? Load(bold) : nullptr;
    if (face == nullptr) return std::nullopt;
    const Metrics m = MetricsOf(*face, pixelSize);
    return glm::ivec2{Width(*face, m, CodePoints(text)), m.height};
}

Picture StbTextRasterizer::Render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                  TextAlign align) {
    const Face* face = pixelSize > 0 ? Load(bold) : nullptr;
    if (face == nullptr) return {};
    const Metrics m = MetricsOf(*face, pixelSize);
    const int wrap = std::max(wrapWidth, 0);
    const std::vector<std::vector<int>> lines = Wrap(*face, m, CodePoints(text), wrap);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, Width(*face, m, line));
    // Several wrapped lines take the full wrap width, or more if a single word is wider; otherwise
    // the widest line decides. With a wrap of 200, lines of 150 and 120 give 200, but a lone line
    // of 80 gives 80. The minimum of 1 keeps empty text a valid picture.
    const int width = std::max(1, lines.size() > 1 && wrap > 0 ? std::max(wrap, widest) : widest);
    // The last line adds its height, not a skip: three lines of 16 with a skip of 18 make 52.
    const int height = m.height + static_cast<int>(lines.size() - 1) * m.lineSkip;
    Picture picture(width, height, 4);
    std::uint8_t* pixels = picture.Data();
    // White everywhere with no alpha; DrawLine then writes alpha alone.
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
        pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = 0;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Whole pixels keep the first glyph's position unblurred: a width of 200 and an advance of
        // 150.5 leave 49.5, so the line starts at 24 centred or at 49 on the right.
        const float spare = static_cast<float>(width) - Advance(*face, m, lines[i]);
        const float left = align == TextAlign::Center  ? std::floor(spare / 2.0f)
                           : align == TextAlign::Right ? std::floor(spare)
                                                       : 0.0f;
        DrawLine(*face, m, lines[i], std::max(0.0f, left), static_cast<int>(i) * m.lineSkip,
                 picture);
    }
    return picture;
}

}  // namespace engine
