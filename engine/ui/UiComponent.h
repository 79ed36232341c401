// The base of the engine's UI components, so the UI pass can tell them apart with one cast per
// component.
#pragma once

#include "engine/Component.h"

namespace engine {

enum class UiKind { RectTransform, Graphic, Button, CanvasGroup, Canvas };

class UiComponent : public Component {
  public:
    virtual UiKind uiKind() const = 0;
};

}  // namespace engine
