// The ground between and behind the houses.
#include "content/GroundPlane.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/ModelLibrary.h"

namespace {

// Thin enough to count as ground, so the blob shadows of houses and cars lie on it.
constexpr float THICKNESS = 0.1f;

}  // namespace

engine::Model GroundPlane::MakeModel(float side, float tileSide) {
    engine::Model model;
    model.name = MODEL;
    engine::ModelPart part;
    part.name = "ground";
    // Rounded up so that the tiles fill the side exactly and are no larger than asked for: a side
    // of 100 with tiles of 30 gives 4 of 25. A tileSide below 1 counts as 1, so zero cannot
    // divide.
    const int n = std::max(1, static_cast<int>(std::ceil(side / std::max(tileSide, 1.0f))));
    const float step = side / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            engine::ModelBox box;
            // Centred half a thickness down, which puts the top face at height 0.
            box.center = {-side * 0.5f + (static_cast<float>(i) + 0.5f) * step, -THICKNESS * 0.5f,
                          -side * 0.5f + (static_cast<float>(k) + 0.5f) * step};
            box.size = {step, THICKNESS, step};
            box.color = glm::vec4(1.0f);
            part.boxes.push_back(box);
        }
    }
    model.parts.push_back(std::move(part));
    model.UpdateBounds();
    return model;
}

void GroundPlane::Start() {
    auto* library = engine::Engine::Current().Service<engine::ModelLibrary>();
    // A model already in the library is kept, so a changed size or tile then has no effect.
    if (library != nullptr && library->Find(MODEL) == engine::NO_MODEL)
        library->Add(MakeModel(size, tile));
    // Called once here so the plane is in place before its first regular LateUpdate.
    LateUpdate();
}

void GroundPlane::LateUpdate() {
    if (follow == nullptr) return;
    const engine::Vector3 target = follow->position();
    const engine::Vector3 here = transform()->position();
    transform()->SetPosition({target.x, here.y, target.z});
}
