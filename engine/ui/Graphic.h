// The base of every drawn UI element: a colour, whether it takes the pointer, and what it draws.
#pragma once

#include "engine/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class RectTransform;

class Graphic : public UiComponent {
  public:
    UiKind uiKind() const override { return UiKind::Graphic; }

    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // A raycast target catches the pointer over its rect, even where it is fully transparent,
    // so an invisible panel can shield what lies under it.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // Appends this element's items for its rect in screen pixels. `pixelScale` is pixels per unit
    // of the element (canvas scale times the local scales); `tint` multiplies `color` (button
    // looks, group alpha).
    virtual void Emit(UiDrawList& out, const UiRect& rect, float pixelScale,
                      const Vector4& tint) const = 0;
};

}  // namespace engine
