// The main camera's starting pose and looks, and the ground under it.
#include "content/CameraRig.h"

#include "content/GroundPlane.h"
#include "content/PieceParts.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Combines two sources into one view: tuning supplies lens, pose and fog distances, while the
// environment supplies the sky, fog and ground colours. The camera component goes on the caller's
// object, reused if already there, and the ground is a new world object given that object's
// transform to follow. Both start from the same start line, and only the camera is returned.
engine::Camera* CameraRig::Build(engine::World& world, engine::GameObject* cameraObject,
                                 const Tuning& tuning, const Environments::Entry& environment,
                                 const engine::Vector3& startLine) {
    const Tuning::CameraPose& pose = tuning.camera;
    auto* camera = cameraObject->GetComponent<engine::Camera>();
    if (camera == nullptr) camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = pose.fieldOfView;
    camera->nearClipPlane = pose.nearClip;
    camera->farClipPlane = pose.farClip;
    camera->fixedAspect = pose.fixedAspect;
    camera->skyTopColor = environment.record.skyboxTopColor;
    camera->skyBottomColor = environment.record.skyboxBottomColor;
    camera->fog.enabled = true;
    camera->fog.color = environment.fogColor;
    camera->fog.start = pose.fogStart;
    camera->fog.end = pose.fogEnd;
    // Centred on the road with the start line ahead, where the player stands at viewport y 0.66.
    cameraObject->transform()->SetPosition(
        {startLine.x, startLine.y + pose.height, startLine.z - pose.behindStartLine});
    // Yaw and roll stay zero, so the view runs along +z; that is why standing behind the start
    // line means subtracting from z.
    cameraObject->transform()->SetRotation(engine::Euler(pose.pitch, 0.0f, 0.0f));

    engine::GameObject* ground = world.CreateGameObject("Ground");
    // The height comes from tuning alone and, unlike the camera's, does not shift with
    // startLine.y.
    ground->transform()->SetPosition({startLine.x, tuning.ground.y, startLine.z});
    auto* plane = ground->AddComponent<GroundPlane>();
    plane->follow = cameraObject->transform();
    plane->size = tuning.ground.size;
    plane->tile = tuning.ground.tile;
    engine::MeshRenderer* mesh = PieceParts::Mesh(ground, GroundPlane::MODEL);
    // Converted to floats before dividing, so a channel of 51 becomes 0.2.
    mesh->tint = engine::Vector4(environment.record.planeColor) / 255.0f;
    mesh->castShadow = false;
    return camera;
}

}  // namespace content
