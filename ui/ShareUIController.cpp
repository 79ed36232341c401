// The share panel's preview and its line on what ended the run.
#include "ui/ShareUIController.h"

#include "engine/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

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

void ShareUIController::OnEnable() {
    const bool hasPicture = _imgTex != nullptr;
    if (noImageMsg != nullptr) noImageMsg->SetActive(!hasPicture);
    if (staticImage != nullptr) {
        staticImage->texture = hasPicture ? _imgTex->id() : engine::NO_TEXTURE;
        staticImage->gameObject()->SetActive(hasPicture);
    }
    if (causeText != nullptr) causeText->text = std::string(CauseWords(_cause));
}
