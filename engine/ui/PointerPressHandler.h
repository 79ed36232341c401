// Implemented by components that take presses: the nearest one above the hit object owns the press.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Down goes to the handler found from the hit object upwards; Up goes to the same handler;
// Click follows Up only when the release is over that same handler's object.
class PointerPressHandler {
  public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

}  // namespace engine
