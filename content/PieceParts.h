// The small parts that street pieces and actors are assembled from: trigger boxes, markers, kerbs,
// road surfaces fitted to a rectangle, and static buildings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/Tuning.h"
#include "engine/Math.h"

namespace engine {
class BoxCollider;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace content {

class PieceParts {
  public:
    static constexpr const char* TAG_HOUSE = "House";

    // A trigger box over `rect` of `object`'s local frame, spanning the colliders' height.
    static engine::BoxCollider* TriggerOver(engine::GameObject* object, const GroundRect& rect,
                                            const Tuning::Colliders& colliders);
    // A trigger box around a model's extent.
    static engine::BoxCollider* TriggerAround(engine::GameObject* object,
                                              const engine::Vector3& min,
                                              const engine::Vector3& max);
    // An empty child at a local position, with a tag when given.
    static engine::GameObject* Marker(engine::GameObject* parent, std::string name,
                                      const engine::Vector3& position, std::string_view tag = {});
    // Invisible deadly strips outside the road edges that are not exits, one child each. They
    // carry the houses' tag, so touching one is touching a house.
    static std::vector<engine::GameObject*> Kerbs(engine::GameObject* parent,
                                                  const std::vector<GroundRect>& rects,
                                                  const Tuning::Colliders& colliders);
    // A child drawing `model` (whose ground covers `modelRect`) stretched over `target`,
    // lowered by `drop` so that a road laid across it paints over it.
    static engine::MeshRenderer* Road(engine::GameObject* parent, std::string name,
                                      const std::string& model, const GroundRect& modelRect,
                                      const GroundRect& target, float drop = 0.0f);
    // A static deadly building filling `layout.rect`: one trigger and a row of facades along the
    // side it faces, drawn with `facadeModels` (picked in turn from `firstModel` on).
    static engine::GameObject* Block(engine::GameObject* parent, std::string name,
                                     const BlockLayout& layout,
                                     const std::vector<std::string>& facadeModels,
                                     size_t firstModel, const Tuning& tuning);
    static engine::MeshRenderer* Mesh(engine::GameObject* object, const std::string& model);
};

}  // namespace content
