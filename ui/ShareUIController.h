// The share panel of the game-over screen: the preview of the captured picture and what ended
// the run.
#pragma once

#include <string_view>

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/render/RenderFrame.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
class Texture2D;
}  // namespace engine

class ShareUIController : public engine::ComponentOf<ShareUIController> {
  public:
    // --- set in the scene
    engine::Ref<engine::RawImage> staticImage;
    engine::Ref<engine::GameObject> noImageMsg;
    // The line under the title that says what ended the run.
    engine::Ref<engine::Text> causeText;

    // What the card says for each way a run ends.
    static std::string_view CauseWords(DeathCause cause);

    // The picture to preview; the UI manager sets it before it shows the panel.
    const engine::Texture2D* ImgTex() const { return _imgTex; }
    void SetImgTex(const engine::Texture2D* texture) { _imgTex = texture; }
    // What ended the run; the UI manager sets it with the picture.
    DeathCause Cause() const { return _cause; }
    void SetCause(DeathCause cause) { _cause = cause; }

    // Showing the panel loads the picture, or the message that there is none, and the cause.
    void OnEnable() override;

  private:
    const engine::Texture2D* _imgTex = nullptr;
    DeathCause _cause = DeathCause::NONE;
};
