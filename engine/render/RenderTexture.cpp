// Off-screen targets on the current render device.
#include "engine/render/RenderTexture.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

// Ties an off-screen target to an object's lifetime: the constructor asks the device for it and
// the destructor gives it back.
RenderTexture* RenderTexture::active = nullptr;

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(width), _height(height), _depthBits(depthBits) {
    _device = Engine::HasCurrent() ? Engine::Current().Service<RenderDevice>() : nullptr;
    if (_device == nullptr) {
        Debug::LogWarning("RENDER: no render device; the off-screen picture is not made");
        return;
    }
    _id = _device->CreateRenderTarget(width, height);
}

RenderTexture::~RenderTexture() {
    // Otherwise `active` would dangle.
    if (active == this) active = nullptr;
    // The device pointer dates from construction, so the device must outlive this object.
    if (_device != nullptr && Created()) _device->ReleaseRenderTarget(_id);
}

}  // namespace engine
