// Swings the legs and arms of box models about their hips and shoulders.
#include "player/LimbPoser.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"

// Turns four swing angles into part poses on the mesh renderers below a root. Apply asks LimbsOf
// for the part indices of each renderer's model, and LimbsOf finds them by part name once, then
// serves them from _limbs while there is room.
const LimbPoser::Limbs* LimbPoser::LimbsOf(const engine::MeshRenderer& renderer) {
    const auto* library = engine::Engine::Current().Service<engine::ModelLibrary>();
    if (library == nullptr) return nullptr;
    // Known models are matched by the name the library keeps for them: no copy of it is kept.
    for (std::size_t i = 0; i < _limbCount; ++i) {
        if (library->IsValid(_limbs[i].model) &&
            library->Get(_limbs[i].model).name == renderer.modelName)
            return &_limbs[i];
    }
    const engine::ModelId id = library->Find(renderer.modelName);
    if (!library->IsValid(id)) return nullptr;
    const engine::Model& model = library->Get(id);
    // Models beyond MAX_MODELS share _uncached, which the next such lookup overwrites, so use the
    // returned pointer before calling again, as Apply does.
    Limbs& limbs = _limbCount < MAX_MODELS ? _limbs[_limbCount++] : _uncached;
    limbs = Limbs{id, model.FindPart(LEG_LEFT), model.FindPart(LEG_RIGHT), model.FindPart(ARM_LEFT),
                  model.FindPart(ARM_RIGHT)};
    return &limbs;
}

void LimbPoser::Apply(engine::GameObject& root, const Swing& swing) {
    root.ForEachComponentInChildren<engine::MeshRenderer>([&](engine::MeshRenderer* renderer) {
        const Limbs* limbs = LimbsOf(*renderer);
        if (limbs == nullptr) return;
        // Emptied first, since the turns below append and would otherwise pile up with every call.
        renderer->poses.clear();
        const auto turn = [&](int part, float degrees) {
            // A negative index gets no pose, so the model's other limbs still swing.
            if (part < 0) return;
            renderer->poses.push_back(engine::PartPose{
                static_cast<std::int16_t>(part), engine::AngleAxis(degrees, engine::Vec3::right),
                engine::Vector3{0.0f}});
        };
        turn(limbs->legLeft, swing.legLeft);
        turn(limbs->legRight, swing.legRight);
        turn(limbs->armLeft, swing.armLeft);
        turn(limbs->armRight, swing.armRight);
    });
}
