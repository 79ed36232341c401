// Pictures read back from the render device and uploaded to it.
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Keeps a picture in memory and a device texture in step on request: ReadPixels changes only
// _pixels, and Apply sends them to the device, creating the texture once and updating it
// afterwards. The device is looked up once, during construction, so an object built with no
// current engine keeps a null device: its ReadPixels only warns and its Apply does nothing.
Texture2D::Texture2D(int width, int height, Format format, bool mipChain)
    : _format(format),
      _pixels(std::max(width, 0), std::max(height, 0), format == Format::RGB24 ? 3 : 4) {
    UA_CHECK(!mipChain, "textures have no mipmaps here: make them with mipChain false");
    _device = Engine::HasCurrent() ? Engine::Current().Service<RenderDevice>() : nullptr;
}

Texture2D::~Texture2D() {
    if (_device != nullptr && _texture != NO_TEXTURE) _device->ReleaseTexture(_texture);
}

void Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    if (_device == nullptr) {
        Debug::LogWarning("RENDER: no render device to read pixels from");
        return;
    }
    const Picture source = RenderTexture::active != nullptr
                               ? _device->ReadRenderTarget(RenderTexture::active->id())
                               : _device->ReadScreen();
    // Clipped to both pictures.
    const int left = std::max({x, 0, x - destX});
    // The third bound skips source rows that would land above this picture: with y 0 and destY -5,
    // top is 5, and that row is written to row 0.
    const int top = std::max({y, 0, y - destY});
    const int right = std::min({x + width, source.Width(), x + _pixels.Width() - destX});
    const int bottom = std::min({y + height, source.Height(), y + _pixels.Height() - destY});
    // Bounds that do not overlap give bottom <= top, so nothing is copied.
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            _pixels.SetPixel(column - x + destX, row - y + destY, source.GetPixel(column, row));
        }
    }
}

void Texture2D::Apply() {
    if (_device == nullptr || _pixels.Empty()) return;
    if (_texture == NO_TEXTURE) {
        _texture = _device->UploadTexture(_pixels);
    } else {
        _device->UpdateTexture(_texture, _pixels);
    }
}

}  // namespace engine
