// Pointer over a UI element.
#include "ui/MouseOverDetector.h"

void MouseOverDetector::OnPointerEnter(const engine::PointerEventData& /*data*/) {
    _isMouseOver = true;
}

void MouseOverDetector::OnPointerExit(const engine::PointerEventData& /*data*/) {
    _isMouseOver = false;
}
