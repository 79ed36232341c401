// A sphere collider: `radius` around `center`, scaled by the largest axis of its object's scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
  public:
    SphereCollider() { SetKind(ShapeKind::Sphere); }

    float radius = 0.5f;
};

}  // namespace engine
