// Swings the legs and arms of box models about their hips and shoulders, for the walkers' poses.
#pragma once

#include <string>
#include <vector>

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
    struct Limbs {
        std::string model;
        int legLeft = -1;
        int legRight = -1;
        int armLeft = -1;
        int armRight = -1;
    };

    const Limbs* LimbsOf(const engine::MeshRenderer& renderer);

    std::vector<Limbs> _limbs;
};
