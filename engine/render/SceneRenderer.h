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

    const RenderFrame& lastFrame() const { return _frame; }
    LightSettings light;

  private:
    RenderDevice* _device;
    ModelLibrary* _models;
    MaterialTable* _materials;
    MeshRegistry* _meshes;
    UiSystem* _ui;
    RenderFrame _frame;
    std::vector<Camera*> _cameras;  // this frame's, kept for the next
};

}  // namespace engine
