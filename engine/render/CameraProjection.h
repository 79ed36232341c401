// Matrices of a camera in the left-handed world, and the world-to-viewport projection they give.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

// The world is left-handed and a camera looks along its local +z; GL is right-handed and looks
// along -z. The view matrix mirrors z, so the rotation matrices stay exactly those of the world.
class CameraProjection {
  public:
    static glm::mat4 CameraToWorld(const CameraView& camera);
    static glm::mat4 View(const CameraView& camera);
    static glm::mat4 Projection(const CameraView& camera, float aspect);
    static glm::mat4 ViewProjection(const CameraView& camera, float aspect);
    static glm::vec3 Forward(const CameraView& camera);

    // Width / height of the camera's viewport on a target of the given pixel size.
    static float Aspect(const CameraView& camera, int targetWidth, int targetHeight);
    // (0, 0) is the viewport's bottom left, (1, 1) its top right; z is the distance in front of
    // the camera along its forward.
    static glm::vec3 WorldToViewport(const CameraView& camera, float aspect,
                                     const glm::vec3& world);
};

}  // namespace engine
