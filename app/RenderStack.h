// What drawing the game needs, on a window or a null device: models, shared materials and the
// scene renderer.
#pragma once

#include <memory>

#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/SceneRenderer.h"

namespace app {

class GameSession;

class RenderStack {
  public:
    // Loads the models of assets/models, provides them and the materials to the session's engine
    // and joins its frame, drawing on `device`. The session makes it before its scene loads.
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
