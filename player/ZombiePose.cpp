// Procedural shambling and eating of a zombie.
#include "player/ZombiePose.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"

void ZombiePose::OnCloned(const engine::CloneMap& map) {
    animator = map.Remap(animator);
}

const ZombiePose::Limbs* ZombiePose::LimbsOf(const engine::MeshRenderer& renderer) {
    for (const Limbs& limbs : _limbs) {
        if (limbs.model == renderer.modelName) return &limbs;
    }
    const auto* library = engine::Engine::Current().Service<engine::ModelLibrary>();
    if (library == nullptr) return nullptr;
    const engine::ModelId id = library->Find(renderer.modelName);
    if (!library->IsValid(id)) return nullptr;
    const engine::Model& model = library->Get(id);
    _limbs.push_back(Limbs{renderer.modelName, model.FindPart(LEG_LEFT), model.FindPart(LEG_RIGHT),
                           model.FindPart(ARM_LEFT), model.FindPart(ARM_RIGHT)});
    return &_limbs.back();
}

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
    const float arms = reachDegrees + (eating ? biteDegrees * (0.5f - 0.5f * std::cos(_phase)) : 0.0f);
    // Running, the arms bob a little against the stride.
    const float bob = moving ? 0.15f * legs : 0.0f;

    for (engine::MeshRenderer* renderer :
         gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        const Limbs* limbs = LimbsOf(*renderer);
        if (limbs == nullptr) continue;
        renderer->poses.clear();
        const auto swing = [&](int part, float degrees) {
            if (part < 0) return;
            renderer->poses.push_back(engine::PartPose{
                static_cast<std::int16_t>(part), engine::AngleAxis(degrees, engine::Vec3::right),
                engine::Vector3{0.0f}});
        };
        swing(limbs->legLeft, legs);
        swing(limbs->legRight, -legs);
        swing(limbs->armLeft, arms + bob);
        swing(limbs->armRight, arms - bob);
    }
}
