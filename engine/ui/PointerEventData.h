// What a pointer handler is told about the press, release or move that reached it.
#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{0.0f};       // screen pixels, y from the top
    Vector2 pressPosition{0.0f};  // where the current press began
    GameObject* hit = nullptr;    // the topmost raycast target under the pointer, if any
};

}  // namespace engine
