// Draws one box model at its object's transform; the scene renderer collects every enabled one.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class MeshRenderer;

// The enabled mesh renderers of the running engine, in the order they were enabled.
class MeshRegistry {
  public:
    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    const std::vector<MeshRenderer*>& renderers() const { return _renderers; }

  private:
    std::vector<MeshRenderer*> _renderers;
};

class MeshRenderer : public ComponentOf<MeshRenderer> {
  public:
    // The model is named in data (assets/models/<name>.json) and resolved once by the renderer.
    std::string modelName;
    ModelId model = NO_MODEL;
    glm::vec4 tint{1.0f};
    // A shared material whose "_Color" multiplies the whole model (one change recolours many).
    MaterialId material = NO_MATERIAL;
    bool castShadow = true;
    // Extra model-space transform (scale or offset the model relative to its object).
    glm::mat4 modelOffset{1.0f};

    // Procedural pose written by animation code each frame, read by the scene renderer.
    PartPoseList poses;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool _registered = false;
};

}  // namespace engine
