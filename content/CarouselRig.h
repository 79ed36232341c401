// The character carousel's places in the world, its sky and its camera in the scene "Main".
#pragma once

#include <vector>

#include "content/Environments.h"

class CharacterScroller;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace content {

// The carousel stands away from the street and is drawn only by its own camera, which comes on
// with it and paints the sky of the centred runner's environment behind the row, under the
// selection screen's labels. The street's camera leaves the carousel's layer out. Where the
// engine has a material table (a drawing session), the sky becomes a shared material that the
// street's camera reads too, set to the run's environment at every load, and each human model
// draws with the material named after it, so tinting one copy tints every figure of that human.
struct CarouselRig {
    static void Build(CharacterScroller& scroller, EnvironmentManager& environments,
                      const Environments::Entry& runEnvironment, engine::Camera& mainCamera,
                      const std::vector<engine::GameObject*>& humanTemplates);
};

}  // namespace content
