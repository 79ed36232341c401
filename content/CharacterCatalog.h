// The human characters on offer and their environments' music, read from the assets folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

// Only what the run's start needs is read here: each character's object name, model, price and
// environment, and each environment's tune. A file that cannot be used gives a "CONTENT: ..."
// warning and the built-in entry (one free runner in a plain suburb), so the game still starts.
class CharacterCatalog {
  public:
    struct CharacterEntry {
        std::string object;  // "Human_Runner": the part after "_" is the unlock key
        int price = 0;
        bool isFree = false;
        std::string environment;
        // The box model under assets/models; absent in the file: the object name in lower case.
        std::string model;
    };
    struct EnvironmentEntry {
        std::string name;
        bool isDefault = false;
        int music = 0;  // index of the environment tune
        bool useCustomBackgroundMusic = false;
    };

    static constexpr const char* CHARACTERS_FILE = "characters.json";
    static constexpr const char* ENVIRONMENTS_FILE = "environments.json";

    static CharacterCatalog Load(const std::filesystem::path& assetsDir);
    // The same from the two files' texts already read.
    static CharacterCatalog Parse(const std::string& characters, const std::string& environments);
    static CharacterCatalog BuiltIn();

    std::vector<CharacterEntry> characters;
    std::vector<EnvironmentEntry> environments;

    // The entry named `name`, else null.
    const EnvironmentEntry* FindEnvironment(const std::string& name) const;
    // The entry marked default, else the first, else null.
    const EnvironmentEntry* DefaultEnvironment() const;

  private:
    // A text that could not be read is nullopt; each origin names its file in warnings.
    static CharacterCatalog FromTexts(const std::optional<std::string>& characters,
                                      const std::string& characterFile,
                                      const std::optional<std::string>& environments,
                                      const std::string& environmentFile);
};

}  // namespace content
