// The small parts that street pieces and actors are assembled from.
#include "content/PieceParts.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Builds parts as children or components of objects the caller passes in and hands back pointers,
// so the caller can adjust what was made. TriggerOver turns a ground rectangle into a trigger box
// whose middle lies halfway between the colliders' bottom and top; Kerbs and Block both go through
// it and tag the owning object TAG_HOUSE. Mesh attaches a renderer by model name, and Road and
// Block then stretch that renderer through its modelOffset, leaving the colliders alone. No state
// is kept between calls.
engine::BoxCollider* PieceParts::TriggerOver(engine::GameObject* object, const GroundRect& rect,
                                             const Tuning::Colliders& colliders) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = rect.Center((colliders.bottom + colliders.top) * 0.5f);
    box->size = {rect.Width(), colliders.top - colliders.bottom, rect.Depth()};
    return box;
}

engine::BoxCollider* PieceParts::TriggerAround(engine::GameObject* object,
                                               const engine::Vector3& min,
                                               const engine::Vector3& max) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = (min + max) * 0.5f;
    box->size = max - min;
    return box;
}

engine::GameObject* PieceParts::Marker(engine::GameObject* parent, std::string name,
                                       const engine::Vector3& position, std::string_view tag) {
    engine::GameObject* marker = parent->CreateChild(std::move(name));
    marker->transform()->SetLocalPosition(position);
    // Without a tag the marker keeps the one a new object starts with.
    if (!tag.empty()) marker->tag = std::string(tag);
    return marker;
}

std::vector<engine::GameObject*> PieceParts::Kerbs(engine::GameObject* parent,
                                                   const std::vector<GroundRect>& rects,
                                                   const Tuning::Colliders& colliders) {
    std::vector<engine::GameObject*> kerbs;
    for (const GroundRect& rect : rects) {
        // The child is given no position of its own, so the rectangles are read in the parent's
        // frame. The result keeps the order of `rects`.
        engine::GameObject* kerb = parent->CreateChild("Kerb");
        kerb->tag = TAG_HOUSE;
        TriggerOver(kerb, rect, colliders);
        kerbs.push_back(kerb);
    }
    return kerbs;
}

engine::MeshRenderer* PieceParts::Mesh(engine::GameObject* object, const std::string& model) {
    auto* mesh = object->AddComponent<engine::MeshRenderer>();
    mesh->modelName = model;
    return mesh;
}

engine::MeshRenderer* PieceParts::Road(engine::GameObject* parent, std::string name,
                                       const std::string& model, const GroundRect& modelRect,
                                       const GroundRect& target, float drop) {
    engine::GameObject* road = parent->CreateChild(std::move(name));
    engine::MeshRenderer* mesh = Mesh(road, model);
    // The model's rectangle is a divisor here, so it must have a width and a depth other than
    // zero.
    const float sx = target.Width() / modelRect.Width();
    const float sz = target.Depth() / modelRect.Depth();
    // The scale acts first and the shift second, so the shift must undo where scaling puts the
    // model's near edge. A model from x -5 to 5 over a target from 0 to 30 has sx 3 and shift 15:
    // -5 lands on 0 and 5 on 30.
    const glm::vec3 shift{target.x0 - sx * modelRect.x0, -drop, target.z0 - sz * modelRect.z0};
    mesh->modelOffset = glm::scale(glm::translate(glm::mat4(1.0f), shift), glm::vec3(sx, 1.0f, sz));
    return mesh;
}

engine::GameObject* PieceParts::Block(engine::GameObject* parent, std::string name,
                                      const BlockLayout& layout,
                                      const std::vector<std::string>& facadeModels,
                                      size_t firstModel, const Tuning& tuning) {
    engine::GameObject* block = parent->CreateChild(std::move(name));
    block->tag = TAG_HOUSE;
    const GroundRect& rect = layout.rect;
    block->transform()->SetLocalPosition(rect.Center());
    // The block stands at the rectangle's centre, so its trigger takes the same size measured
    // about zero; the original coordinates would offset it twice.
    const GroundRect local{-rect.Width() * 0.5f, rect.Width() * 0.5f, -rect.Depth() * 0.5f,
                           rect.Depth() * 0.5f};
    TriggerOver(block, local, tuning.colliders);
    // Leaves a deadly block with nothing drawn, and keeps the modulo below from dividing by zero.
    if (facadeModels.empty()) return block;

    // The facades stand on the side the block faces, bodies behind them; the block's rectangle is
    // axis-aligned, so the facing is one of the four axis directions.
    const float yaw = glm::radians(layout.facing);
    // Rounding drops the tiny remainder of sin and cos: a facing of 90 gives exactly (1, 0, 0). A
    // facing of 45 would round to (1, 0, 1), which is no longer a unit direction.
    const engine::Vector3 front{std::round(std::sin(yaw)), 0.0f, std::round(std::cos(yaw))};
    const engine::Vector3 across{front.z, 0.0f, -front.x};
    const bool alongX = std::abs(front.z) > 0.5f;
    const float width = alongX ? rect.Width() : rect.Depth();
    const float depth = alongX ? rect.Depth() : rect.Width();
    // A block holds a row of lots; a narrow lot in a long block is widened rather than repeated
    // without end.
    constexpr long MOST_LOTS = 64;
    // At least one lot, so a very narrow block still gets a facade and the division below has a
    // divisor. With a width of 50 and lots of 12, 4.17 rounds to 4 lots of 12.5, each stretched by
    // about 1.04.
    const auto lots =
        static_cast<int>(std::clamp(std::lround(width / tuning.houses.lotWidth), 1L, MOST_LOTS));
    const float lot = width / static_cast<float>(lots);
    const glm::vec3 stretch{lot / tuning.houses.lotWidth, 1.0f, depth / tuning.houses.lotDepth};
    for (int i = 0; i < lots; ++i) {
        engine::GameObject* facade = block->CreateChild("Facade");
        // The middle of lot i, measured from the block's centre: four lots of 12.5 stand at
        // -18.75, -6.25, 6.25 and 18.75.
        const float along = -width * 0.5f + (static_cast<float>(i) + 0.5f) * lot;
        facade->transform()->SetLocalPosition(front * (depth * 0.5f) + across * along);
        facade->transform()->SetLocalEulerAngles({0.0f, layout.facing, 0.0f});
        // Models are taken in turn and wrap round: three models from firstModel 2 give 2, 0, 1, 2.
        engine::MeshRenderer* mesh =
            Mesh(facade, facadeModels[(firstModel + static_cast<size_t>(i)) % facadeModels.size()]);
        mesh->modelOffset = glm::scale(glm::mat4(1.0f), stretch);
    }
    return block;
}

}  // namespace content
