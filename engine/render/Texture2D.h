// A picture in memory with a texture of the render device that shows it: read from a target or
// the screen, then uploaded.
#pragma once

#include "engine/render/Picture.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class RenderDevice;

class Texture2D {
  public:
    enum class Format { RGB24, RGBA32 };

    // Black pixels; the texture itself is made by the first Apply. Mipmaps are never made, so
    // `mipChain` must be false.
    Texture2D(int width, int height, Format format, bool mipChain);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return _pixels.Width(); }
    int height() const { return _pixels.Height(); }
    Format format() const { return _format; }
    const Picture& pixels() const { return _pixels; }
    // NO_TEXTURE until the first Apply.
    TextureId id() const { return _texture; }

    // Copies the rectangle (x, y, width, height) of RenderTexture::active, or of the screen when
    // none is active, to (destX, destY) of this picture; rows count from the top. What falls
    // outside either picture is left out.
    void ReadPixels(int x, int y, int width, int height, int destX, int destY);
    // Makes the texture show the pixels as they are now.
    void Apply();

  private:
    RenderDevice* _device = nullptr;
    Format _format;
    Picture _pixels;
    TextureId _texture = NO_TEXTURE;
};

}  // namespace engine
