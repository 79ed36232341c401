// Scenes built by registered builder functions, loaded by name at the end of the frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

class World;

class SceneManager {
  public:
    using Builder = std::function<void(World&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // Asks for a load; it happens at the end of the current frame.
    void LoadScene(std::string_view name);
    bool loadPending() const { return !_pending.empty(); }
    const std::string& activeSceneName() const { return _active; }
    int loadCount() const { return _loadCount; }

    // Unloads everything not kept across loads and runs the builder now.
    void LoadNow(World& world, std::string_view name);
    // The end-of-frame step: performs a pending load.
    void ApplyPending(World& world);

    Event<const std::string&> sceneLoaded;
    // Raised with the old scene's name once its objects are gone and before the new scene is
    // built (not for the first load).
    Event<const std::string&> sceneUnloaded;

  private:
    std::map<std::string, Builder, std::less<>> _builders;
    std::string _pending;
    std::string _active;
    int _loadCount = 0;
};

}  // namespace engine
