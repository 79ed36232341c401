// Turns a text into white pixels with alpha coverage, in a font file of the game's: SDL_ttf on
// the desktop (SdlTextRasterizer), stb_truetype on the page (StbTextRasterizer). The text cache
// keeps the textures; this only draws and measures.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Picture.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class TextRasterizer {
  public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    virtual ~TextRasterizer() = default;

    // False, with a "RENDER:" warning, when the library cannot start.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // Whether the font can be had at that size; a font file that cannot be opened is warned of
    // once, and no text is drawn in it.
    virtual bool HasFont(int pixelSize, bool bold) = 0;
    // The size of one line of the text; none when it cannot be measured.
    virtual std::optional<glm::ivec2> LineSize(std::string_view text, int pixelSize, bool bold) = 0;
    // The text as RGBA, white with coverage in alpha, its lines broken at every '\n' and aligned
    // within the widest; a wrapWidth above 0 also breaks them at spaces to that width. Empty,
    // with a "RENDER:" warning, when it cannot be drawn.
    virtual Picture Render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                           TextAlign align) = 0;
};

// The rasteriser of the platform the program is built for.
std::unique_ptr<TextRasterizer> MakeTextRasterizer();

}  // namespace engine
