// Drawing a RawImage as one textured quad.
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Emit(UiDrawList& out, const UiRect& rect, float /*pixelScale*/,
                    const Vector4& tint) const {
    UiQuad& quad = out.AddQuad(rect, color * tint);
    quad.texture = texture;
    // The draw list counts v from the picture's top row; uvRect counts y up from its bottom.
    quad.uv = Vector4{uvRect.xMin(), 1.0f - uvRect.yMax(), uvRect.xMax(), 1.0f - uvRect.yMin()};
}

}  // namespace engine
