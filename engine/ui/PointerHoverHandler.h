// Implemented by components that want to know when the pointer comes over their UI object or leaves
// it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component adds this next to its component base; the UI system finds it on the objects under
// the pointer, the hit object and each of its parents.
class PointerHoverHandler {
  public:
    virtual ~PointerHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& /*data*/) {}
    virtual void OnPointerExit(const PointerEventData& /*data*/) {}
};

}  // namespace engine
