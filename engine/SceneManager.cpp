// Scenes built by registered builder functions.
#include "engine/SceneManager.h"

#include "engine/Check.h"
#include "engine/RoutineFramePool.h"
#include "engine/World.h"

namespace engine {

// Maps scene names to builder functions and swaps the world's contents on request. LoadScene only
// records a checked name; ApplyPending later passes it to LoadNow, which unloads, builds and
// raises the events. Registering a name again replaces its builder.
void SceneManager::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
    return _builders.find(name) != _builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    UA_CHECK(Has(name), "register a scene with the SceneManager before loading it by name");
    _pending = std::string(name);
}

void SceneManager::LoadNow(World& world, std::string_view name) {
    auto it = _builders.find(name);
    UA_CHECK(it != _builders.end(), "register a scene with the SceneManager before loading it");
    // Cleared before the builder and event handlers run, so a LoadScene made by one of them
    // survives for the next ApplyPending.
    _pending.clear();
    world.UnloadScene();
    if (!_active.empty()) sceneUnloaded.Raise(_active);
    world.BeginLoading();
    it->second(world);
    _active = std::string(name);
    ++_loadCount;
    world.EndLoading();
    // The scene's routines start all through play; their frames are ready before its first frame.
    RoutineFramePool::Prefill();
    sceneLoaded.Raise(_active);
}

void SceneManager::ApplyPending(World& world) {
    if (_pending.empty()) return;
    const std::string name = _pending;
    LoadNow(world, name);
}

}  // namespace engine
