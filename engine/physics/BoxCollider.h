// A box collider: a box of `size` around `center`, turned and scaled with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
  public:
    BoxCollider() { SetKind(ShapeKind::Box); }

    Vector3 size{1.0f};
};

}  // namespace engine
