// Button states, their tints and the click.
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Turns pointer events into two flags, down and inside, and works out the tint from them on
// request, so no stored look can go stale. Pointer clicks and key presses meet in Click, which
// checks again that the button may be used before it raises onClick.
bool Button::IsInteractable() const {
    return interactable && gameObject() && CanvasGroup::AllowsInteraction(*gameObject());
}

Graphic* Button::target() const {
    return targetGraphic ? targetGraphic : GetComponent<Graphic>();
}

Vector4 Button::CurrentTint() const {
    return CurrentTint(gameObject() && CanvasGroup::AllowsInteraction(*gameObject()));
}

Vector4 Button::CurrentTint(bool groupsAllow) const {
    if (transition == Transition::None) return Vector4{1.0f};
    if (!isActiveAndEnabled()) return normalColor;
    // Tested before the press and hover, so a button disabled while held looks disabled at once.
    if (!interactable || !groupsAllow) return disabledColor;
    // Dragging off a held button drops this look but keeps _pointerDown, so sliding back shows it
    // pressed again.
    if (isPressed()) return pressedColor;
    if (_pointerInside) return highlightedColor;
    return normalColor;
}

void Button::OnPointerDown(const PointerEventData& /*data*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _pointerDown = true;
}

void Button::OnPointerUp(const PointerEventData& /*data*/) {
    _pointerDown = false;
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    Click();
}

void Button::OnPointerEnter(const PointerEventData& /*data*/) {
    _pointerInside = true;
}

void Button::OnPointerExit(const PointerEventData& /*data*/) {
    _pointerInside = false;
}

void Button::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
}

void Button::OnCloned(const CloneMap& /*map*/) {
    _pointerDown = false;
    _pointerInside = false;
}

}  // namespace engine
