// Tells whether the pointer is over a UI element, for code that reads the raw pointer.
#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHoverHandler.h"

class MouseOverDetector : public engine::ComponentOf<MouseOverDetector>,
                          public engine::PointerHoverHandler {
  public:
    bool IsMouseOver() const { return _isMouseOver; }

    // The UI system calls these as the pointer comes over the element and leaves it.
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

  private:
    bool _isMouseOver = false;
};
