// The environments of assets/environments.json with their templates (houses, zombie, wrecks,
// vehicles, start building), music and colours, and the environment table of the scene.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/sounds/SoundRecipes.h"
#include "game/EnvironmentManager.h"

namespace engine {
class GameObject;
}

namespace content {

class ActorTemplates;

class Environments {
  public:
    static constexpr const char* FILE_NAME = "environments.json";

    struct Entry {
        std::string name;
        bool isDefault = false;
        // The record as the scene's table holds it, with no character; the templates it points at
        // belong to this object.
        EnvironmentManager::Environment record;
        // What the camera's fog fades to.
        engine::Vector4 fogColor{1.0f};
        // Every house model of the environment, large first, for the facades of static buildings.
        std::vector<std::string> houseModels;
    };

    // Reads the file and makes every environment's templates once. Entries that cannot be used
    // are skipped with a "CONTENT: ..." warning; a file with none left gives one plain suburb
    // whose templates name models that may be missing (drawn as nothing, colliders of a default
    // size), so the game still starts.
    static Environments Load(const std::filesystem::path& assetsDir, const ActorTemplates& actors,
                             const std::vector<ClipPtr>& tunes);
    // The same from text already read; `origin` names it in warnings.
    static Environments Parse(const std::string& text, const std::string& origin,
                              const ActorTemplates& actors, const std::vector<ClipPtr>& tunes);

    // The entry named `name`, letters compared without regard to case; else null.
    const Entry* Find(std::string_view name) const;
    // The entry marked default, else the first.
    const Entry& Default() const;
    // The entry whose templates `record` uses (a record of the scene's table); else the default.
    const Entry& EntryOf(const EnvironmentManager::Environment& record) const;

    // The scene's table: the default environment, and one entry per character whose
    // environment is known (a character naming no known environment gets the default, with a
    // warning). `characterEnvironments[i]` is the environment name of `characters[i]`.
    void Fill(EnvironmentManager& manager, const std::vector<Character*>& characters,
              const std::vector<std::string>& characterEnvironments) const;

    const std::vector<Entry>& entries() const { return _entries; }

  private:
    std::vector<Entry> _entries;
    std::vector<std::unique_ptr<engine::GameObject>> _templates;
};

}  // namespace content
