// Drawing an Image as one quad.
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// Draws an image as a single quad, textured only when its sprite is valid, and can size its rect
// to the sprite.
void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite.valid()) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite.size;
}

void Image::Emit(UiDrawList& out, const UiRect& rect, float pixelScale, const Vector4& tint) const {
    UiQuad& quad = out.AddQuad(rect, color * tint);
    if (sprite.valid()) {
        quad.texture = sprite.texture;
        quad.uv = sprite.uv;
    }
    // Radius and outline are in element units: 12 at pixelScale 0.5 becomes 6 pixels.
    quad.cornerRadius = cornerRadius * pixelScale;
    quad.outline = outline * pixelScale;
}

}  // namespace engine
