// The environments of the human characters.
#include "game/EnvironmentManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/Character.h"
#include "ui/HumanManager.h"

namespace {

// The sizes are compared first because std::equal walks b for the length of a: "Ann" against
// "Anna" fails there, while "ANNA" and "Anna" go on to match letter by letter.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a byte above 127 becomes
               // where char is signed, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

EnvironmentManager::Environment& EnvironmentManager::GetCurrentEvironment() {
    HumanManager* humans = HumanManager::Instance;
    UA_CHECK(humans,
             "put a HumanManager in the scene: the environment follows the chosen character");
    const int index = humans->CurrentHumanIndex();
    // The stored index is a setting, so a value from another version of the list must not crash the
    // run.
    if (index < 0 || static_cast<size_t>(index) >= humans->humans.size() ||
        humans->humans[static_cast<size_t>(index)] == nullptr) {
        // Logged on every call while the index stays bad, not just once.
        engine::Debug::LogWarning(
            fmt::format("EnvironmentManager: the selected human {} is not one of the {} humans; "
                        "using the default environment",
                        index, humans->humans.size()));
        return defaultEnvironment;
    }
    return GetEnvironmentForCharacter(
        humans->humans[static_cast<size_t>(index)]->GetComponent<Character>());
}

// The result refers to this component's own record, so writes through it last, and growing
// environmentList can leave it dangling.
EnvironmentManager::Environment& EnvironmentManager::GetEnvironmentForCharacter(
    const Character* character) {
    // A null character gets the default without a warning.
    if (character == nullptr) return defaultEnvironment;
    for (Environment& environment : environmentList) {
        // Entries without a character are skipped; names decide, so two different Character
        // objects can match.
        if (environment.character &&
            SameIgnoringCase(environment.character->characterName, character->characterName)) {
            return environment;
        }
    }
    return defaultEnvironment;
}
