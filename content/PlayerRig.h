// The objects of the player and of the main camera in the scene "Main", with their components.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class CameraController;
class PlayerController;

namespace content {

// The figure's contact box, on the ground, inside every human model (about 2.1 wide with the
// arms, 1.1 deep and 4.8 tall): the core of the torso (1.3 wide) and the legs, not the swinging
// hands or a hat brim, so that nothing kills the runner that does not visibly touch it. The
// figure's +x is the model's front (it is turned a quarter), so x is the model's depth and z its
// width.
inline constexpr engine::Vector3 FIGURE_BOX_CENTER{0.0f, 2.1f, 0.0f};
inline constexpr engine::Vector3 FIGURE_BOX_SIZE{0.8f, 4.2f, 0.8f};

struct PlayerRig {
    PlayerController* player = nullptr;
    CameraController* camera = nullptr;
};

// The player object ("Player": a kinematic body, the controller, and the figure "Main" with its
// animator, contact box, pose and one hidden child per human model, in `humanModels` order) and
// the camera object ("Main Camera", tagged MainCamera: a camera, the blur switch and the
// controller), each linked to the other; and the death's burst ("DeathEffect", its hidden
// debris pieces as children). Where they start, the camera's lens and the speeds are
// the street's to set (StreetScene, CameraRig), from the tuning file.
PlayerRig BuildPlayerRig(engine::World& world, const std::vector<std::string>& humanModels);

// Gives a human template one child per human model, as the figure has them, with only the
// template's own (`own`) active: the player shows the figure's child at that index.
void AddHumanModels(engine::GameObject& human, const std::vector<std::string>& humanModels,
                    size_t own);

}  // namespace content
