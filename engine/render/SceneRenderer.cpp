// Turns the scene into a render frame each frame.
#include "engine/render/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Copies the state of the scene into a RenderFrame, which the device then draws. BuildScene is the
// shared first step, filling in light and mesh instances; Build adds every camera and the UI for
// the screen, while RenderCamera adds a single view. The two paths use separate frames, so drawing
// one camera leaves lastFrame() as it was.
SceneRenderer::SceneRenderer(RenderDevice* device, ModelLibrary* models, MaterialTable* materials,
                             MeshRegistry* meshes, UiSystem* ui)
    : _device(device), _models(models), _materials(materials), _meshes(meshes), _ui(ui) {}

void SceneRenderer::Build(RenderFrame& frame, int screenWidth, int screenHeight) {
    // Must come first: it clears the frame, cameras and UI included.
    BuildScene(frame);
    Camera::AllCameras(_cameras);
    for (Camera* camera : _cameras) frame.cameras.push_back(camera->ToCameraView());
    if (_ui) _ui->BuildDrawList(frame.ui, screenWidth, screenHeight);
}

void SceneRenderer::RenderCamera(const Camera& camera) {
    if (_device == nullptr) return;
    const CameraView view = camera.ToCameraView();
    if (view.target == SCREEN_TARGET) {
        Debug::LogWarning("RENDER: a camera drawn on its own needs a target of its own");
        return;
    }
    BuildScene(_cameraFrame);
    _cameraFrame.cameras.push_back(view);
    _device->RenderCameraToTarget(_cameraFrame, view);
}

void SceneRenderer::BuildScene(RenderFrame& frame) {
    frame.Clear();
    frame.models = _models;
    frame.materials = _materials;
    frame.light = light;
    if (_meshes) {
        // Reserving the list's capacity rather than its size means the frame reallocates only
        // after the mesh list itself has grown.
        frame.instances.reserve(_meshes->renderers().capacity());
        for (MeshRenderer* mesh : _meshes->renderers()) {
            GameObject* object = mesh->gameObject();
            if (!object->activeInHierarchy() || object->IsDestroyed()) continue;
            // Resolved once; a missing model is warned about by the library and drawn as nothing.
            if (mesh->model == NO_MODEL && !mesh->modelName.empty() && _models) {
                // The id is written back to the renderer, so the lookup by name is not repeated
                // each frame.
                mesh->model = _models->Require(mesh->modelName);
            }
            if (mesh->model == NO_MODEL) continue;
            MeshInstance instance;
            instance.model = mesh->model;
            // The offset applies first, in the model's own space, and then the object's transform.
            instance.world = object->transform()->localToWorldMatrix() * mesh->modelOffset;
            instance.layer = static_cast<std::uint8_t>(object->layer);
            instance.tint = mesh->tint;
            instance.material = mesh->material;
            instance.castShadow = mesh->castShadow;
            // SetPose skips negative parts, lets the last pose of a repeated part win and drops
            // new parts beyond MAX_POSED_PARTS.
            for (const PartPose& pose : mesh->poses)
                instance.SetPose(pose.part, pose.rotation, pose.offset);
            frame.instances.push_back(instance);
        }
    }
}

void SceneRenderer::Render() {
    // Without a device the size comes from Screen, so the frame and its UI can still be built.
    const glm::ivec2 size =
        _device ? _device->ScreenSize() : glm::ivec2(Screen::width(), Screen::height());
    Build(_frame, size.x, size.y);
    if (_device) _device->Render(_frame);
}

}  // namespace engine
