// Tuning overrides copied into the player and the game manager at start-up, unless the build is
// live.
#pragma once

#include <vector>

#include "engine/Component.h"

class GameConfig : public engine::ComponentOf<GameConfig> {
  public:
    // A live build keeps the scene's own values; a test build copies the ones below.
    bool isLive = false;
    float maxSpeed = 0.0f;
    float maxSpeedFactor = 0.0f;
    float increaseSpeedFactor = 0.0f;
    float zombieSpeed = 0.0f;
    float detectRangeToZombie = 0.0f;
    float embarkZombieNumber = 0.0f;
    // One weight per vehicle category, copied element by element.
    std::vector<int> _carPercent;

    // The copy; the game manager and its player must exist.
    void SetGameConfig();

    void Start() override;
};
