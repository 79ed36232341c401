// Procedural shambling and eating of a zombie.
#include "player/ZombiePose.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"

void ZombiePose::LateUpdate() {
    const engine::Animator* source = animator ? animator : GetComponent<engine::Animator>();
    if (source == nullptr) return;
    const bool moving = source->GetBool("IsMove");
    const bool eating = !moving && source->GetBool("IsEat");
    const float rate = moving ? stridesPerSecond : eating ? bitesPerSecond : 0.0f;
    _phase = std::fmod(_phase + engine::Time::deltaTime() * rate * 2.0f * engine::Mathf::PI,
                       2.0f * engine::Mathf::PI);
    const float legs = moving ? swingDegrees * std::sin(_phase) : 0.0f;
    // Eating brings both hands together from the reach towards the mouth and back.
    const float arms =
        reachDegrees + (eating ? biteDegrees * (0.5f - 0.5f * std::cos(_phase)) : 0.0f);
    // Running, the arms bob a little against the stride.
    const float bob = moving ? 0.15f * legs : 0.0f;

    _limbs.Apply(*gameObject(), {legs, -legs, arms + bob, arms - bob});
}
