// Tuning overrides copied at start-up.
#include "game/GameConfig.h"

#include <algorithm>

#include "engine/Check.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"

void GameConfig::Start() {
    SetGameConfig();
}

void GameConfig::SetGameConfig() {
    if (isLive) return;
    GameManager* manager = GameManager::Instance();
    UA_CHECK(manager, "put a GameManager in the scene before the game configuration applies");
    UA_CHECK(manager->playerController,
             "set the GameManager's playerController before the game configuration applies");
    PlayerController* player = manager->playerController;
    player->maxSpeed = maxSpeed;
    player->maxSpeedFactor = maxSpeedFactor;
    player->increaseSpeedFactor = increaseSpeedFactor;
    manager->zombieSpeed = zombieSpeed;
    manager->detectRangeToZombie = detectRangeToZombie;
    manager->embarkZombieNumber = embarkZombieNumber;
    // Both arrays are scene data meant to be the same length; a longer list here has nowhere
    // to go, so only the common part is copied.
    const size_t n = std::min(_carPercent.size(), manager->_carPercent.size());
    std::copy_n(_carPercent.begin(), n, manager->_carPercent.begin());
}
