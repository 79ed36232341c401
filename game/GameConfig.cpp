// Tuning overrides copied at start-up.
#include "game/GameConfig.h"

#include <algorithm>
#include <cassert>

#include "game/GameManager.h"
#include "player/PlayerController.h"

void GameConfig::Start() {
    SetGameConfig();
}

void GameConfig::SetGameConfig() {
    if (isLive) return;
    GameManager* manager = GameManager::Instance();
    assert(manager && "GameConfig: the scene must hold a GameManager");
    assert(manager->playerController &&
           "GameConfig: the GameManager must know its playerController");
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
