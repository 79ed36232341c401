// A pressable UI element: raises onClick when a press on it is released over it, and tints its
// graphic.
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/PointerHoverHandler.h"
#include "engine/ui/PointerPressHandler.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Graphic;

class Button : public ComponentOf<Button, UiComponent>,
               public PointerPressHandler,
               public PointerHoverHandler {
  public:
    UiKind uiKind() const override { return UiKind::Button; }

    enum class Transition { None, ColorTint };

    // Copies of a template share the handlers added to it, so a handler that points into the
    // copied tree is added to each copy after Instantiate instead.
    Event<> onClick;
    // A button that is not interactable still catches the pointer over it but never clicks.
    bool interactable = true;
    // The focus ring of a keyboard or gamepad starts here when this button's screen comes up.
    bool focusFirst = false;
    // The graphic whose colour shows the button's state; none means the one on this object.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Vector4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Vector4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vector4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    // Held down by the pointer, and the pointer is still over it.
    bool isPressed() const { return _pointerDown && _pointerInside; }
    bool isPointerInside() const { return _pointerInside; }
    Graphic* target() const;
    // What the target graphic's colour is multiplied by in the button's current state; the UI
    // pass, which already knows whether the canvas groups above allow interaction, passes it in.
    Vector4 CurrentTint() const;
    Vector4 CurrentTint(bool groupsAllow) const;

    // Pressed without the pointer (a key, a gamepad): onClick, when interactable and shown.
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    // A hidden button forgets the press and the hover, so it shows its normal look when it returns.
    void OnDisable() override;
    // A copy starts neither pressed nor hovered, whatever the original was.
    void OnCloned(const CloneMap& map) override;

  private:
    bool _pointerDown = false;
    bool _pointerInside = false;
};

}  // namespace engine
