// The looks of a UI element's animation states: its scale and fade, sampled each frame.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

// The element's Animator decides which state plays and how far it is; this component turns
// that into the element's scale (about its pivot) and, through a CanvasGroup, its alpha. A
// state without a clip here leaves the element as the last clip left it.
class UiAnimations : public engine::ComponentOf<UiAnimations> {
  public:
    struct Key {
        float time = 0.0f;  // normalized through the state, 0 to 1
        float value = 1.0f;
    };
    struct Clip {
        std::string state;
        bool loop = false;
        std::vector<Key> scale;  // multiplies the element's own scale; none leaves it
        std::vector<Key> alpha;  // none leaves it
    };

    std::vector<Clip> clips;

    // Linear between keys, the first and last key's value outside them; 1 without keys.
    static float Sample(const std::vector<Key>& keys, float time);

    void Awake() override;
    void LateUpdate() override;

  private:
    const Clip* Find(const std::string& state) const;

    engine::Animator* _animator = nullptr;
    engine::CanvasGroup* _group = nullptr;
    engine::Vector3 _restScale{1.0f};
};
