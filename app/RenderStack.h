// What drawing the game needs beside the window: models, shared materials and the scene renderer.
#pragma once

#include <memory>

#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/SceneRenderer.h"

namespace app {

class GameSession;

class RenderStack {
  public:
    // Loads the models of assets/models and joins the session's frame, drawing on `device`.
    RenderStack(GameSession& session, engine::RenderDevice* device);
    ~RenderStack();
    RenderStack(const RenderStack&) = delete;
    RenderStack& operator=(const RenderStack&) = delete;

    engine::SceneRenderer& renderer() { return *_renderer; }
    engine::ModelLibrary& models() { return _models; }
    engine::MaterialTable& materials() { return _materials; }

  private:
    GameSession& _session;
    engine::MaterialTable _materials;
    engine::ModelLibrary _models{&_materials};
    std::unique_ptr<engine::SceneRenderer> _renderer;
};

}  // namespace app
