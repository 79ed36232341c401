// The ground between and behind the houses: one flat plane in the environment's colour that stays
// under the camera wherever the street goes.
#pragma once

#include "engine/Component.h"
#include "engine/render/Model.h"

namespace engine {
class Transform;
}

class GroundPlane : public engine::ComponentOf<GroundPlane> {
  public:
    // A single white box, tinted per environment by the object's mesh renderer. It is made in
    // code: a plane has no shape worth keeping as a model file.
    static constexpr const char* MODEL = "street_ground";

    // What it keeps under: the main camera's object.
    engine::Transform* follow = nullptr;
    // Side of the square, world units; far wider than the camera ever sees.
    float size = 0.0f;
    // Side of each of the square's tiles. The renderer fogs by the distance at a box's corners,
    // so one huge box would be fogged as if all of it were as far away as its corners.
    float tile = 0.0f;

    static engine::Model MakeModel(float size, float tile);

    // The renderer's model library exists only once the window is open, after the scene was
    // first built, so the model is added here rather than with the scene.
    void Start() override;
    // After the camera has moved for the frame, or one frame behind it: the plane is wide
    // enough that either way its edges stay off screen.
    void LateUpdate() override;
};
