// Scale and fade of UI elements from their animators' states.
#include "ui/UiAnimations.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"

// Drives an element's scale and alpha from its animator's current state. Awake caches the
// animator, the resting scale and, if a clip fades, a canvas group; LateUpdate then picks the
// matching clip and samples its keys. Keys must be in ascending time order, since the search stops
// at the first one not before the given time.
float UiAnimations::Sample(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return 1.0f;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            // Keys (0, 1) and (0.5, 2) at time 0.25 give 1 + 1 * 0.25 / 0.5 = 1.5.
            return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
        }
    }
    return keys.back().value;
}

void UiAnimations::Awake() {
    _animator = GetComponent<engine::Animator>();
    _restScale = transform()->localScale();
    for (const Clip& clip : clips) {
        if (clip.alpha.empty()) continue;
        _group = GetComponent<engine::CanvasGroup>();
        if (_group == nullptr) _group = gameObject()->AddComponent<engine::CanvasGroup>();
        break;
    }
}

const UiAnimations::Clip* UiAnimations::Find(const std::string& state) const {
    for (const Clip& clip : clips) {
        if (clip.state == state) return &clip;
    }
    return nullptr;
}

void UiAnimations::LateUpdate() {
    if (_animator == nullptr) return;
    const Clip* clip = Find(_animator->currentStateName());
    if (clip == nullptr) return;
    float t = _animator->normalizedTime();
    // Looping turns 2.25 into 0.25; otherwise it holds at 1.
    t = clip->loop ? t - std::floor(t) : std::fmin(t, 1.0f);
    // Scaling from the saved rest scale keeps frames from compounding.
    if (!clip->scale.empty()) transform()->SetLocalScale(_restScale * Sample(clip->scale, t));
    if (!clip->alpha.empty() && _group != nullptr) _group->alpha = Sample(clip->alpha, t);
}
