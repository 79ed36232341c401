// Text drawn with stb_truetype from the game's font files, for the page.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/backends/desktop/TextRasterizer.h"

namespace engine {

// Sizes as the desktop's SDL_ttf gives them (a pixel size is the em square; a line is the font's
// ascent to descent high, lines of a wrapped text a line skip apart), so the screens lay out
// the same on both.
class StbTextRasterizer final : public TextRasterizer {
  public:
    StbTextRasterizer();
    ~StbTextRasterizer() override;

    bool Start() override;
    void Stop() override;
    bool HasFont(int pixelSize, bool bold) override;
    std::optional<glm::ivec2> LineSize(std::string_view text, int pixelSize, bool bold) override;
    Picture Render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                   TextAlign align) override;

    struct Face;

  private:
    Face* Load(bool bold);

    std::map<bool, std::unique_ptr<Face>> _faces;  // null when the file cannot be read
    bool _warned = false;
};

}  // namespace engine
