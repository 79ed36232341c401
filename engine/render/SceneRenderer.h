// Turns the scene into a render frame each frame: cameras by depth, every enabled mesh, then the
// UI.
#pragma once

#include "engine/Engine.h"
#include "engine/platform/RenderDevice.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class UiSystem;

class SceneRenderer : public EngineSystem {
  public:
    // The device may be null: the frame is still built (tests read it), nothing is drawn.
    SceneRenderer(RenderDevice* device, ModelLibrary* models, MaterialTable* materials,
                  MeshRegistry* meshes, UiSystem* ui);

    void Render() override;

    // Fills `frame` from the scene as it stands; Render() calls this and then draws it.
    void Build(RenderFrame& frame, int screenWidth, int screenHeight);

    // Draws one camera once into its own target, as the scene stands now: only what the camera
    // sees, no UI. Nothing happens without a device or when the camera draws to the screen.
    void RenderCamera(const Camera& camera);

    const RenderFrame& lastFrame() const { return _frame; }
    LightSettings light;

  private:
    // The scene's meshes, light and materials, without cameras or UI.
    void BuildScene(RenderFrame& frame);

    RenderDevice* _device;
    ModelLibrary* _models;
    MaterialTable* _materials;
    MeshRegistry* _meshes;
    UiSystem* _ui;
    RenderFrame _frame;
    std::vector<Camera*> _cameras;  // this frame's, kept for the next
    RenderFrame _cameraFrame;       // kept so drawing a camera again allocates nothing new
};

}  // namespace engine
