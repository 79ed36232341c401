// A filled rectangle of the UI: a plain colour, or a sprite tinted by the colour, with rounded
// corners if asked.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
  public:
    Sprite sprite;              // none: a solid rectangle of `color`
    float cornerRadius = 0.0f;  // canvas units
    float outline = 0.0f;       // canvas units; above 0 only a band this wide inside the edge

    // Makes the rect the sprite's own size in pixels, anchored at one point.
    void SetNativeSize();

    void Emit(UiDrawList& out, const UiRect& rect, float pixelScale,
              const Vector4& tint) const override;
};

}  // namespace engine
