// A run of text in a UI rectangle: size in canvas units, colour, alignment, bold; the renderer
// shapes it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public ComponentOf<Text, Graphic> {
  public:
    std::string text;        // UTF-8; '\n' breaks lines
    float fontSize = 40.0f;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    // Long lines break at the rect's width; otherwise they run past it.
    bool wrap = true;

    void Emit(UiDrawList& out, const UiRect& rect, float pixelScale,
              const Vector4& tint) const override;
};

}  // namespace engine
