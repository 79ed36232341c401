// The main camera's starting pose and looks, and the ground under it.
#pragma once

#include "content/Environments.h"
#include "content/Tuning.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace content {

class CameraRig {
  public:
    // Gives `cameraObject` its Camera (or sets up the one it has), looking down on the start line
    // from above and behind it (the camera controller moves it from there), with the sky and fog of
    // `environment`, and adds the ground plane that keeps under it.
    static engine::Camera* Build(engine::World& world, engine::GameObject* cameraObject,
                                 const Tuning& tuning, const Environments::Entry& environment,
                                 const engine::Vector3& startLine);
};

}  // namespace content
