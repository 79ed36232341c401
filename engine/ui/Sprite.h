// A picture an Image shows: a texture and its size in pixels, which an Image's native size is.
#pragma once

#include "engine/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct Sprite {
    TextureId texture = NO_TEXTURE;
    Vector2 size{0.0f};  // pixels of the picture
    // u0, v0, u1, v1 of the picture inside the texture; v0 is the top row.
    Vector4 uv{0.0f, 0.0f, 1.0f, 1.0f};

    bool valid() const { return texture != NO_TEXTURE; }
    // The whole of a texture as one sprite.
    static Sprite Whole(TextureId texture, float width, float height) {
        return Sprite{texture, {width, height}};
    }
};

}  // namespace engine
