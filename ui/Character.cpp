// A character that can be bought with coins.
#include "ui/Character.h"

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/settings/PlayerPrefs.h"
#include "ui/CoinManager.h"

using engine::PlayerPrefs;

// Tells whether a character is owned and sells it for coins, keeping ownership in PlayerPrefs
// under characterName. Awake takes that name from the object's name, so it must run before the
// other methods are asked.
std::string Character::NameAfterFirstUnderscore(std::string_view objectName) {
    const size_t underscore = objectName.find('_');
    // Only the first underscore splits: "01_Old_Bob" gives "Old_Bob".
    if (underscore == std::string_view::npos) return std::string(objectName);
    return std::string(objectName.substr(underscore + 1));
}

void Character::Awake() {
    characterName = NameAfterFirstUnderscore(gameObject()->name);
}

bool Character::IsUnlocked() const {
    return isFree || PlayerPrefs::GetInt(characterName, 0) == 1;
}

bool Character::Unlock() {
    if (isFree) return true;
    if (PlayerPrefs::GetInt(characterName, 0) == 1) return true;
    UA_CHECK(CoinManager::Instance,
             "put a CoinManager in the scene: characters are bought with its coins");
    // Coins equal to the price are enough.
    if (CoinManager::Instance->Coins() < price) return false;
    PlayerPrefs::SetInt(characterName, 1);
    PlayerPrefs::Save();
    CoinManager::Instance->RemoveCoins(price);
    return true;
}
