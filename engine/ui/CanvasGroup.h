// Fades, locks or lets the pointer through a whole UI subtree at once.
#pragma once

#include "engine/ui/UiComponent.h"

namespace engine {

class GameObject;

class CanvasGroup : public ComponentOf<CanvasGroup, UiComponent> {
  public:
    UiKind uiKind() const override { return UiKind::CanvasGroup; }

    float alpha = 1.0f;          // multiplies the alpha of everything below
    bool interactable = true;    // false: the buttons below look and act disabled
    bool blocksRaycasts = true;  // false: the pointer passes through everything below

    // Whether every enabled group from `object` up to the root lets its buttons be used.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
