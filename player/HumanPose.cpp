// Procedural running of the human figure.
#include "player/HumanPose.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"

// Turns a running phase into limb angles: with the default fields, speed 1 and a sine of 1 put the
// legs at 40 and -40 degrees, the arms at -32 and 32.
void HumanPose::LateUpdate() {
    const engine::Animator* source = animator ? animator : GetComponent<engine::Animator>();
    if (source == nullptr) return;
    const float speed = source->GetBool("Death_b") ? 0.0f : source->GetFloat("Speed_f");
    // Wrapped to one turn, so the phase keeps its float precision however long the run.
    _phase = std::fmod(
        _phase + engine::Time::deltaTime() * stridesPerSecond * speed * 2.0f * engine::Mathf::PI,
        2.0f * engine::Mathf::PI);
    const float legs = swingDegrees * speed * std::sin(_phase);
    const float arms = -legs * armShare;

    _limbs.Apply(*gameObject(), {legs, -legs, arms, -arms});
}
