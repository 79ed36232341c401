// Procedural shambling and eating: poses the zombie's limbs from its animator's "IsMove" and
// "IsEat".
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "player/LimbPoser.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

// Sits on the zombie beside its animator and poses every active MeshRenderer on it and below it.
// The arms always reach forward; running swings the legs; eating works the arms up and down to
// the mouth. The parts are found by name in the model, which only the drawing has (the
// ModelLibrary service): a headless run without drawing poses nothing.
class ZombiePose : public engine::ComponentOf<ZombiePose> {
  public:
    // Null: the animator on this object.
    engine::Ref<engine::Animator> animator;
    // How far the arms reach forward, degrees (negative about x lifts them ahead).
    float reachDegrees = -80.0f;
    // Leg swing either way while running, degrees, and strides a second.
    float swingDegrees = 30.0f;
    float stridesPerSecond = 1.4f;
    // Arm travel while eating, degrees, and bites a second.
    float biteDegrees = 35.0f;
    float bitesPerSecond = 2.0f;

    // Where the stride or bite is, radians.
    float phase() const { return _phase; }

    void LateUpdate() override;

  private:
    float _phase = 0.0f;
    LimbPoser _limbs;
};
