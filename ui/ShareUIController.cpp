// The share panel's preview.
#include "ui/ShareUIController.h"

#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"

void ShareUIController::OnEnable() {
    const bool hasPicture = _imgTex != engine::NO_TEXTURE;
    if (noImageMsg != nullptr) noImageMsg->SetActive(!hasPicture);
    if (staticImage != nullptr) {
        staticImage->texture = _imgTex;
        staticImage->gameObject()->SetActive(hasPicture);
    }
}
