// Procedural running: swings the legs and arms of the shown human model with the animator's speed.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "player/LimbPoser.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

// Sits on the human figure beside its animator and poses every active MeshRenderer below it:
// the legs swing about the hips and the arms, against them, about the shoulders, by an angle
// and a cadence that grow with "Speed_f". With "Death_b" set the limbs hang still. The parts are
// found by name in the model, which only the drawing has (the ModelLibrary service): a headless
// run without drawing poses nothing.
class HumanPose : public engine::ComponentOf<HumanPose> {
  public:
    // Null: the animator on this object.
    engine::Ref<engine::Animator> animator;
    // Leg swing either way at "Speed_f" 1, degrees; the arms swing armShare of it.
    float swingDegrees = 40.0f;
    float armShare = 0.8f;
    // Full strides a second at "Speed_f" 1.
    float stridesPerSecond = 1.8f;

    // Where the stride is, radians; advances with the cadence.
    float phase() const { return _phase; }

    void LateUpdate() override;

  private:
    float _phase = 0.0f;
    LimbPoser _limbs;
};
