// What drawing the game needs: models, materials and the scene renderer.
#include "app/RenderStack.h"

#include <fmt/format.h>

#include "app/GameSession.h"
#include "content/AssetPaths.h"
#include "engine/Log.h"

namespace app {

// Loads the models, then lends the library, the material table and the renderer to the session's
// engine as raw pointers, while this object keeps ownership. The renderer is built last because it
// takes pointers to the other two, and it also joins the engine as a system.
RenderStack::RenderStack(GameSession& session, engine::RenderDevice* device) : _session(session) {
    const auto folder = content::AssetPaths::Dir() / "models";
    const int loaded = _models.LoadFolder(folder);
    engine::Debug::Log(fmt::format("RENDER: {} models from {}", loaded, folder.string()));
    session.engine().Provide<engine::ModelLibrary>(&_models);
    session.engine().Provide<engine::MaterialTable>(&_materials);
    _renderer = std::make_unique<engine::SceneRenderer>(device, &_models, &_materials,
                                                        &session.meshes(), &session.ui());
    session.engine().AddSystem(_renderer.get());
    session.engine().Provide<engine::SceneRenderer>(_renderer.get());
}

// Withdraws every pointer the constructor lent before the members are destroyed; the session's
// engine must still exist here.
RenderStack::~RenderStack() {
    _session.engine().RemoveSystem(_renderer.get());
    _session.engine().Provide<engine::SceneRenderer>(nullptr);
    _session.engine().Provide<engine::ModelLibrary>(nullptr);
    _session.engine().Provide<engine::MaterialTable>(nullptr);
}

}  // namespace app
