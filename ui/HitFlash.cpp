// The flash of the screen when the player dies.
#include "ui/HitFlash.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "player/PlayerController.h"

void HitFlash::OnEnable() {
    _died = PlayerController::PlayerDied.Subscribe([this] { Flash(); });
}

void HitFlash::OnDisable() {
    _died = {};
}

void HitFlash::Start() {
    if (image == nullptr) return;
    _peak = image->color;
    if (_age < 0.0f) image->gameObject()->SetActive(false);
}

void HitFlash::Flash() {
    if (image == nullptr) return;
    _age = 0.0f;
    image->color = _peak;
    image->gameObject()->SetActive(true);
}

void HitFlash::Update() {
    if (_age < 0.0f || image == nullptr) return;
    _age += engine::Time::deltaTime();
    // Quick to fade at first, then a long faint tail.
    const float left = std::clamp(1.0f - _age / fadeSeconds, 0.0f, 1.0f);
    image->color.w = _peak.w * left * left;
    if (left > 0.0f) return;
    image->gameObject()->SetActive(false);
    _age = -1.0f;
}
