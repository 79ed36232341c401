// Scenes built by registered builder functions.
#include "engine/SceneManager.h"

#include <fmt/format.h>

#include <cassert>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
    return _builders.find(name) != _builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Debug::LogWarning(fmt::format("SCENE: no scene named \"{}\"", name));
        return;
    }
    _pending = std::string(name);
}

void SceneManager::LoadNow(World& world, std::string_view name) {
    auto it = _builders.find(name);
    assert(it != _builders.end() && "LoadNow: scene was never registered");
    _pending.clear();
    world.UnloadScene();
    world.BeginLoading();
    it->second(world);
    _active = std::string(name);
    ++_loadCount;
    world.EndLoading();
    sceneLoaded.Raise(_active);
}

void SceneManager::ApplyPending(World& world) {
    if (_pending.empty()) return;
    const std::string name = _pending;
    LoadNow(world, name);
}

}  // namespace engine
