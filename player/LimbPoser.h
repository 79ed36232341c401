// Swings the legs and arms of box models about their hips and shoulders, for the walkers' poses.
#pragma once

#include <array>
#include <cstddef>

#include "engine/render/RenderFrame.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

// Finds the limb parts of each model by name once (only the drawing has models: without the
// ModelLibrary service nothing is posed) and writes the swing angles, about x, into every
// active MeshRenderer on and below an object.
class LimbPoser {
  public:
    static constexpr const char* LEG_LEFT = "leg_l";
    static constexpr const char* LEG_RIGHT = "leg_r";
    static constexpr const char* ARM_LEFT = "arm_l";
    static constexpr const char* ARM_RIGHT = "arm_r";

    struct Swing {
        float legLeft = 0.0f;
        float legRight = 0.0f;
        float armLeft = 0.0f;
        float armRight = 0.0f;
    };

    void Apply(engine::GameObject& root, const Swing& swing);

  private:
    // By model id, in place: a walker wears a few models, and posing one allocates nothing even
    // the first time it shows.
    struct Limbs {
        engine::ModelId model = engine::NO_MODEL;
        int legLeft = -1;
        int legRight = -1;
        int armLeft = -1;
        int armRight = -1;
    };

    const Limbs* LimbsOf(const engine::MeshRenderer& renderer);

    static constexpr std::size_t MAX_MODELS = 8;
    std::array<Limbs, MAX_MODELS> _limbs{};
    std::size_t _limbCount = 0;
    Limbs _uncached;  // the limbs of a model past MAX_MODELS, found again each time
};
