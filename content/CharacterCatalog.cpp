// The human characters on offer and their environments' music.
#include "content/CharacterCatalog.h"

#include <fmt/format.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/Log.h"
#include "engine/files/JsonText.h"

namespace content {
namespace {

using nlohmann::json;

// Turns two JSON texts into a catalog that has at least one character and one environment. Load
// reads the texts from disk and Parse takes them ready-made; both hand over to FromTexts, which
// gets each top-level array from ReadArray and copies values out with Field. Trouble is reported
// through Warn and never stops the build: a bad entry is skipped, and a list left empty is
// replaced by the one from BuiltIn. The two Find methods then search the finished lists.
void Warn(std::string_view what) {
    engine::Debug::LogWarning(fmt::format("CONTENT: {}", what));
}

// The file's text, or nullopt with a warning.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Warn(fmt::format("{} cannot be read", file.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text's top-level array, or nullopt with a warning naming `origin`.
std::optional<json> ReadArray(const std::optional<std::string>& text, const std::string& origin) {
    // Silent here because ReadText has already warned about the file.
    if (!text) return std::nullopt;
    engine::JsonText document = engine::JsonText::Parse(*text);
    // Notes are reported even when parsing succeeded.
    for (const std::string& note : document.notes) Warn(fmt::format("{}: {}", origin, note));
    if (!document.ok()) {
        Warn(fmt::format("{} is not valid JSON ({})", origin, document.error));
        return std::nullopt;
    }
    if (!document.value.is_array()) {
        Warn(fmt::format("{} must hold a JSON array", origin));
        return std::nullopt;
    }
    // Moved because a member of a local is not moved implicitly; without it the whole array would
    // be copied.
    return std::move(document.value);
}

// Copies a value only if the key exists with exactly the wanted type; otherwise `out` keeps what
// it held, without a warning. A price written as "100" or 5.0 therefore leaves the default of 0.
template <class T>
bool Field(const json& entry, const char* key, T& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, int>) {
        // Past the range of an int a number would wrap (a price of 2^64 - 1 reads as -1).
        if (!it->is_number_integer()) return false;
        // The unsigned case is tested apart because reading a huge unsigned number as int64_t
        // could wrap into the accepted range. 3000000000 is refused here, while -5 takes the
        // signed branch and passes.
        if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t{INT_MAX}
                                     : it->get<int64_t>() < INT_MIN || it->get<int64_t>() > INT_MAX)
            return false;
    } else {
        if (!it->is_string()) return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace

CharacterCatalog CharacterCatalog::BuiltIn() {
    CharacterCatalog catalog;
    // Values are matched by position, so reordering the struct's fields breaks this line. "suburb"
    // must equal the environment's name below for FindEnvironment to find it.
    catalog.characters.push_back({"Human_Runner", 0, true, "suburb", "human_runner"});
    catalog.environments.push_back({"suburb", true, 0, false});
    return catalog;
}

CharacterCatalog CharacterCatalog::Load(const std::filesystem::path& assetsDir) {
    const std::filesystem::path characterFile = assetsDir / CHARACTERS_FILE;
    const std::filesystem::path environmentFile = assetsDir / ENVIRONMENTS_FILE;
    return FromTexts(ReadText(characterFile), characterFile.string(), ReadText(environmentFile),
                     environmentFile.string());
}

CharacterCatalog CharacterCatalog::Parse(const std::string& characters,
                                         const std::string& environments) {
    return FromTexts(characters, CHARACTERS_FILE, environments, ENVIRONMENTS_FILE);
}

// The two lists are built and replaced independently. A character's environment name is not
// checked against the other list, so FindEnvironment can return null for it.
CharacterCatalog CharacterCatalog::FromTexts(const std::optional<std::string>& characters,
                                             const std::string& characterFile,
                                             const std::optional<std::string>& environments,
                                             const std::string& environmentFile) {
    const CharacterCatalog builtIn = BuiltIn();
    CharacterCatalog catalog;

    if (auto list = ReadArray(characters, characterFile)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            CharacterEntry c;
            // The order matters: Field fills c.object before the empty test looks at it. The index
            // in the warning counts from 0.
            if (!entry.is_object() || !Field(entry, "object", c.object) || c.object.empty()) {
                Warn(fmt::format("{}: entry {} has no \"object\" name; skipped", characterFile, i));
                continue;
            }
            // Results are ignored, so a missing or mistyped value keeps the struct's default.
            Field(entry, "price", c.price);
            Field(entry, "isFree", c.isFree);
            Field(entry, "environment", c.environment);
            // A missing, mistyped or empty model falls back to the object name: "Human_Runner"
            // gives "human_runner".
            if (!Field(entry, "model", c.model) || c.model.empty()) {
                c.model = c.object;
                for (char& ch : c.model) {
                    // tolower is undefined for negative values, which a plain char can hold for
                    // non-ASCII bytes.
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                }
            }
            catalog.characters.push_back(std::move(c));
        }
    }
    // Reached for an unreadable file, bad JSON, an empty array or one whose entries were all
    // skipped, so this warning can follow a more exact one.
    if (catalog.characters.empty()) {
        Warn(fmt::format("{} names no character; using the built-in runner", characterFile));
        catalog.characters = builtIn.characters;
    }

    if (auto list = ReadArray(environments, environmentFile)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            EnvironmentEntry e;
            if (!entry.is_object() || !Field(entry, "name", e.name) || e.name.empty()) {
                Warn(fmt::format("{}: entry {} has no \"name\"; skipped", environmentFile, i));
                continue;
            }
            Field(entry, "default", e.isDefault);
            Field(entry, "music", e.music);
            Field(entry, "useCustomBackgroundMusic", e.useCustomBackgroundMusic);
            catalog.environments.push_back(std::move(e));
        }
    }
    if (catalog.environments.empty()) {
        Warn(fmt::format("{} names no environment; using the built-in suburb", environmentFile));
        catalog.environments = builtIn.environments;
    }
    return catalog;
}

const CharacterCatalog::EnvironmentEntry* CharacterCatalog::FindEnvironment(
    const std::string& name) const {
    // The match is exact, case included, and the first of any duplicates wins. The pointer refers
    // into the vector, so it dies with the catalog or when the list reallocates.
    for (const EnvironmentEntry& e : environments) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const CharacterCatalog::EnvironmentEntry* CharacterCatalog::DefaultEnvironment() const {
    for (const EnvironmentEntry& e : environments) {
        // If several entries are marked default, the earliest in the file wins.
        if (e.isDefault) return &e;
    }
    return environments.empty() ? nullptr : &environments.front();
}

}  // namespace content
