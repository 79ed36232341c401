// Text drawn by SDL_ttf from the game's font files, for the desktop.
#pragma once

#include <map>
#include <utility>

#include "engine/backends/desktop/TextRasterizer.h"

// Declares the SDL_ttf rasterizer, with the font type only forward-declared so that includers do
// not need SDL_ttf's header. Measuring, drawing and HasFont share one font cache, which Stop
// empties.
struct _TTF_Font;

namespace engine {

class SdlTextRasterizer final : public TextRasterizer {
  public:
    SdlTextRasterizer() = default;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;
    // The object owns its fonts, and a copy would close them a second time, hence the deleted
    // copies above.
    ~SdlTextRasterizer() override { Stop(); }

    bool Start() override;
    void Stop() override;
    // Asking opens the font and leaves it cached, so the first call for a size may read the file.
    bool HasFont(int pixelSize, bool bold) override { return Font(pixelSize, bold) != nullptr; }
    std::optional<glm::ivec2> LineSize(std::string_view text, int pixelSize, bool bold) override;
    Picture Render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                   TextAlign align) override;

  private:
    _TTF_Font* Font(int pixelSize, bool bold);

    std::map<std::pair<int, bool>, _TTF_Font*> _fonts;
    bool _started = false;
    bool _warnedMissingFont = false;
};

}  // namespace engine
