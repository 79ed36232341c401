// The share panel.
#include "ui/ShareUIController.h"

#include <fmt/format.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "ui/GeneralShare.h"

namespace {

// Drives the share panel: it previews the captured picture or the clip view, switches between them
// and reacts to the share button. Awake records the scene's sizes and scale, and each preview is
// computed from those records, so loading again does not compound the scaling. OnEnable and
// SwitchFormat choose the view by _imageType: PNG fills the preview at once, GIF starts a routine.
// The picture and the cause should be set before the panel is enabled, since their setters only
// store them and redraw nothing. Scene references are checked for null, so a panel lacking some
// parts still works with the rest.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// The scene's sizes are those of a canvas drawn at 0.4 of its units, as the preview was laid
// out; both the picture and its frame are grown by the same 2.5 so they keep to each other.
constexpr float PREVIEW_SCALE = 2.5f;

}  // namespace

// The switch has no default, so a compiler with that warning on points out a cause added without
// words. NONE, and a value without a case, fall through to the last return.
std::string_view ShareUIController::CauseWords(DeathCause cause) {
    switch (cause) {
        case DeathCause::ZOMBIE:
            return "Bitten by a zombie";
        case DeathCause::OBSTACLE:
            return "Crashed into a wreck";
        case DeathCause::HOUSE:
            return "Ran into a house";
        case DeathCause::VEHICLE_HOUSE:
            return "Drove into a house";
        case DeathCause::EDGE:
            return "Left the street";
        case DeathCause::NONE:
            break;
    }
    // Only the header's end button ends a run without a death.
    return "You ended the run";
}

void ShareUIController::Awake() {
    gifButtonImage = gifButton != nullptr ? gifButton->GetComponent<engine::Image>() : nullptr;
    pngButtonImage = pngButton != nullptr ? pngButton->GetComponent<engine::Image>() : nullptr;
    containerRT = container != nullptr ? container->GetComponent<engine::RectTransform>() : nullptr;
    if (containerRT != nullptr) {
        // Read before ScaleContainer first changes the container, so this is the size laid out in
        // the scene. Despite its name, containerRTScale holds this size in units, not a factor.
        const engine::Vector2 size = containerRT->rect().size();
        for (engine::GameObject* preview :
             {staticImage != nullptr ? staticImage->gameObject() : nullptr, clipPlayer.get()}) {
            auto* rect =
                preview != nullptr ? preview->GetComponent<engine::RectTransform>() : nullptr;
            if (rect == nullptr) continue;
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
        }
        containerRTScale = size;
    }
    if (staticImage != nullptr) {
        staticImageScale = staticImage->transform()->localScale();
        // This comes after the resize above, so with a container the recorded size is the one just
        // given to the picture, not its own size in the scene.
        if (auto* rect = staticImage->GetComponent<engine::RectTransform>()) {
            staticRectImageScale = rect->rect().size();
        }
    }
    SetActive(modal, false);
    SetActive(noImageMsg, false);
    SetActive(noClipMsg, false);
    SetActive(statusbar, false);
    SetActive(giphyLogo, false);
    SetActive(toolbar, true);
}

void ShareUIController::OnEnable() {
    if (causeText != nullptr) causeText->text = std::string(CauseWords(_cause));
    if (_imageType == ImageFormat::PNG) {
        LoadStaticImage();
    } else {
        StartRoutine(CRLoadAnimatedClip());
    }
}

// The colours are set from _imageType in each frame, so code that changes the format has no need
// to touch the buttons.
void ShareUIController::Update() {
    if (gifButtonImage != nullptr) {
        gifButtonImage->color =
            _imageType == ImageFormat::GIF ? buttonEnableColor : buttonDisableColor;
    }
    if (pngButtonImage != nullptr) {
        pngButtonImage->color =
            _imageType == ImageFormat::PNG ? buttonEnableColor : buttonDisableColor;
    }
}

void ShareUIController::LoadStaticImage() {
    if (_imgTex != nullptr && staticImage != nullptr) {
        SetActive(noImageMsg, false);
        const GameManager* manager = GameManager::Instance();
        const engine::Camera* camera = engine::Camera::main();
        if (manager != nullptr && manager->playerController != nullptr && camera != nullptr) {
            // The player's place in the view goes only to the log; the preview does not depend on
            // it.
            const engine::Vector3 at =
                camera->WorldToViewportPoint(manager->playerController->transform()->position());
            engine::Debug::Log(fmt::format("playerPos = ({:.2f}, {:.2f})", at.x, at.y));
        }
        const auto width = static_cast<float>(_imgTex->width());
        const auto height = static_cast<float>(_imgTex->height());
        // The whole picture, pivot at its centre.
        const engine::Sprite sprite = engine::Sprite::Whole(_imgTex->id(), width, height);
        // Fits one side of the picture to the recorded rectangle. For a 1080 by 1920 picture and a
        // rectangle 300 wide, AutoHeight gives 300 / 1080, about 0.278. With a scene scale of 1
        // the picture then shows 1080 * 0.278 * 2.5 = 750 wide, the same width ScaleContainer
        // gives a container that was 300 wide.
        const float scaleFactor = scaleMode == ScaleMode::AutoHeight
                                      ? staticRectImageScale.x / sprite.size.x
                                      : staticRectImageScale.y / sprite.size.y;
        engine::Debug::Log(fmt::format("scaleFactor = {}", scaleFactor));
        staticImage->sprite = sprite;
        // The branch without a picture sets the alpha to 0, so it has to be restored once there is
        // one.
        staticImage->color.w = 1.0f;
        staticImage->SetNativeSize();
        // Multiplies the scale kept by Awake, not the current one, so a second load gives the same
        // size instead of a larger one.
        staticImage->transform()->SetLocalScale(staticImageScale * PREVIEW_SCALE * scaleFactor);
        ScaleContainer(sprite.size.x / sprite.size.y);
    } else {
        SetActive(noImageMsg, true);
        // Nothing to show: the preview's rectangle stays clear under the message.
        if (staticImage != nullptr) staticImage->color.w = 0.0f;
    }
    // Done with or without a picture, as the clip routine may have left the two views the other
    // way round.
    SetActive(clipPlayer, false);
    if (staticImage != nullptr) staticImage->gameObject()->SetActive(true);
}

// The aspect is width over height. AutoHeight keeps the recorded width and derives the height: 300
// wide at 0.5625 gives 533.3 high, then 750 by 1333.3 after the 2.5. AutoWidth keeps the height:
// 600 high gives 337.5 wide, then 843.75 by 1500.
void ShareUIController::ScaleContainer(float aspect) {
    const engine::Vector2 size =
        scaleMode == ScaleMode::AutoHeight
            ? engine::Vector2(containerRTScale.x, containerRTScale.x / aspect)
            : engine::Vector2(containerRTScale.y * aspect, containerRTScale.y);
    if (containerRT == nullptr) return;
    containerRT->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                           size.x * PREVIEW_SCALE);
    containerRT->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           size.y * PREVIEW_SCALE);
}

engine::Routine ShareUIController::CRLoadAnimatedClip() {
    if (staticImage != nullptr) staticImage->gameObject()->SetActive(false);
    SetActive(clipPlayer, true);
    co_await engine::NextFrame{};
    // No clip is ever recorded, so the animated view always says so.
    SetActive(noClipMsg, true);
}

// A plain toggle: each call goes to the other format, whichever button made it, and loads that
// view again.
void ShareUIController::SwitchFormat() {
    _imageType = _imageType == ImageFormat::GIF ? ImageFormat::PNG : ImageFormat::GIF;
    if (_imageType == ImageFormat::PNG) {
        LoadStaticImage();
    } else {
        StartRoutine(CRLoadAnimatedClip());
    }
}

void ShareUIController::Share() {
    if (_imageType == ImageFormat::PNG) {
        SharePNG();
    } else {
        ShareGIF();
    }
}

void ShareUIController::SharePNG() {
    // Checked before the event is raised, so a listener does not hear of a PNG share when there is
    // no picture.
    if (_imgTex == nullptr) {
        engine::Debug::Log("SharePNG failed: no captured screenshot.");
        return;
    }
    Shared.Raise("png");
    GeneralShare().shareText(subject, body);
    engine::Debug::Log("Sharing feature requires Pellwick plugin.");
}

void ShareUIController::ShareGIF() {
    Shared.Raise("gif");
    engine::Debug::Log("Sharing feature requires Pellwick Pro plugin.");
}
