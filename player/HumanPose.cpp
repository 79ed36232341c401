// Procedural running of the human figure.
#include "player/HumanPose.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"

void HumanPose::OnCloned(const engine::CloneMap& map) {
    animator = map.Remap(animator);
}

const HumanPose::Limbs* HumanPose::LimbsOf(const engine::MeshRenderer& renderer) {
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

void HumanPose::LateUpdate() {
    const engine::Animator* source = animator ? animator : GetComponent<engine::Animator>();
    if (source == nullptr) return;
    const float speed = source->GetBool("Death_b") ? 0.0f : source->GetFloat("Speed_f");
    _phase = std::fmod(
        _phase + engine::Time::deltaTime() * stridesPerSecond * speed * 2.0f * engine::Mathf::PI,
        2.0f * engine::Mathf::PI);
    const float legs = swingDegrees * speed * std::sin(_phase);
    const float arms = -legs * armShare;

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
        swing(limbs->armLeft, arms);
        swing(limbs->armRight, -arms);
    }
}
