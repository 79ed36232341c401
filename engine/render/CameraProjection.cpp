// Matrices of a camera in the left-handed world, and the world-to-viewport projection they give.
#include "engine/render/CameraProjection.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Builds a camera's matrices by composition: ViewProjection multiplies Projection by View, View
// inverts CameraToWorld, and WorldToViewport runs a point through the result. Nothing is cached,
// so each call works from the CameraView it is given. Rotations are normalised before use, so a
// quaternion that has drifted from unit length adds no scale.
glm::mat4 CameraProjection::CameraToWorld(const CameraView& camera) {
    return glm::translate(glm::mat4(1.0f), camera.position) *
           glm::mat4_cast(glm::normalize(camera.rotation));
}

glm::mat4 CameraProjection::View(const CameraView& camera) {
    // The mirror acts after the inverse: a point 5 units ahead goes from camera-local z = 5 to -5,
    // the side glm::perspective looks along.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
           glm::inverse(CameraToWorld(camera));
}

glm::mat4 CameraProjection::Projection(const CameraView& camera, float aspect) {
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    // Far must stay beyond near, or the perspective matrix divides by zero.
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    return glm::perspective(glm::radians(camera.fieldOfView), std::max(aspect, 1e-4f), nearClip,
                            farClip);
}

glm::mat4 CameraProjection::ViewProjection(const CameraView& camera, float aspect) {
    return Projection(camera, aspect) * View(camera);
}

glm::vec3 CameraProjection::Forward(const CameraView& camera) {
    return glm::normalize(camera.rotation) * glm::vec3(0.0f, 0.0f, 1.0f);
}

float CameraProjection::Aspect(const CameraView& camera, int targetWidth, int targetHeight) {
    const float w = static_cast<float>(targetWidth) * camera.viewport.width;
    const float h = static_cast<float>(targetHeight) * camera.viewport.height;
    return h > 0.0f ? w / h : 1.0f;
}

glm::vec3 CameraProjection::WorldToViewport(const CameraView& camera, float aspect,
                                            const glm::vec3& world) {
    const glm::vec4 clip = ViewProjection(camera, aspect) * glm::vec4(world, 1.0f);
    // Points level with the camera have w = 0; those behind it have negative w, so their x and y
    // come out mirrored and only the sign of z tells them apart.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f,
            glm::dot(world - camera.position, Forward(camera))};
}

}  // namespace engine
