// The share panel of the game-over screen: the preview of the captured picture.
#pragma once

#include "engine/Component.h"
#include "engine/render/RenderFrame.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

class ShareUIController : public engine::ComponentOf<ShareUIController> {
  public:
    // --- set in the scene
    engine::Ref<engine::RawImage> staticImage;
    engine::Ref<engine::GameObject> noImageMsg;

    // The picture to preview; the UI manager sets it before it shows the panel.
    engine::TextureId ImgTex() const { return _imgTex; }
    void SetImgTex(engine::TextureId texture) { _imgTex = texture; }

    // Showing the panel loads the picture, or the message that there is none.
    void OnEnable() override;

  private:
    engine::TextureId _imgTex = engine::NO_TEXTURE;
};
