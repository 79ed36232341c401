// The share panel of the game-over card: the preview of the captured picture (or of the
// animated clip, which is never recorded), the format buttons, the share button, and the line
// on what ended the run.
#pragma once

#include <string>
#include <string_view>

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ProgramStatic.h"
#include "engine/Ref.h"
#include "engine/render/RenderFrame.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Texture2D;
}  // namespace engine

class ShareUIController : public engine::ComponentOf<ShareUIController> {
  public:
    enum class ScaleMode { AutoHeight = 0, AutoWidth = 1 };
    enum class ImageFormat { GIF = 0, PNG = 1 };

    // --- set in the scene
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> modal;
    engine::Ref<engine::Image> staticImage;
    engine::Ref<engine::GameObject> noImageMsg;
    engine::Ref<engine::GameObject> clipPlayer;
    engine::Ref<engine::GameObject> noClipMsg;
    engine::Ref<engine::GameObject> toolbar;
    engine::Ref<engine::GameObject> statusbar;
    engine::Ref<engine::Button> gifButton;
    engine::Ref<engine::Button> pngButton;
    engine::Ref<engine::GameObject> giphyLogo;
    ScaleMode scaleMode = ScaleMode::AutoHeight;
    engine::Vector4 buttonEnableColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector4 buttonDisableColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The line under the title that says what ended the run.
    engine::Ref<engine::Text> causeText;
    // The share message (product settings): the game's title and a line inviting to play it.
    std::string subject;
    std::string body;

    // --- taken at creation
    engine::RectTransform* containerRT = nullptr;
    engine::Image* gifButtonImage = nullptr;
    engine::Image* pngButtonImage = nullptr;
    engine::Vector3 staticImageScale{1.0f};
    engine::Vector2 containerRTScale{0.0f};
    engine::Vector2 staticRectImageScale{0.0f};

    // What the card says for each way a run ends.
    static std::string_view CauseWords(DeathCause cause);

    // The picture to preview; the UI manager sets it before it shows the panel.
    const engine::Texture2D* ImgTex() const { return _imgTex; }
    void SetImgTex(const engine::Texture2D* texture) { _imgTex = texture; }
    ImageFormat ImageType() const { return _imageType; }
    // What ended the run; the UI manager sets it with the picture.
    DeathCause Cause() const { return _cause; }
    void SetCause(DeathCause cause) { _cause = cause; }

    // The panel's buttons.
    void SwitchFormat();
    void Share();

    // Raised with "png" or "gif" when the share button is pressed; the session's trace listens.
    static inline engine::ProgramStatic<engine::Event<std::string>> Shared;

    void Awake() override;
    // Showing the panel loads the preview of the selected format, and the cause.
    void OnEnable() override;
    void Update() override;

  private:
    void LoadStaticImage();
    void ScaleContainer(float aspect);
    engine::Routine CRLoadAnimatedClip();
    void SharePNG();
    void ShareGIF();

    const engine::Texture2D* _imgTex = nullptr;
    ImageFormat _imageType = ImageFormat::PNG;
    DeathCause _cause = DeathCause::NONE;
};
