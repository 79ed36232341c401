// A UI rectangle that shows a texture as it is (a downloaded picture, a captured screen), tinted by
// the colour.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class RawImage : public ComponentOf<RawImage, Graphic> {
  public:
    TextureId texture = NO_TEXTURE;  // none: a solid rectangle of `color`
    // The part of the texture shown, in normalized texture coordinates with y up from the
    // picture's bottom row; the whole picture by default.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Emit(UiDrawList& out, const UiRect& rect, float pixelScale,
              const Vector4& tint) const override;
};

}  // namespace engine
