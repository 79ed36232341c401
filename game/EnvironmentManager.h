// The environments of the human characters: the music, houses and actors a run uses.
#pragma once

#include <vector>

#include "common/Sound.h"
#include "engine/Component.h"

class Character;

class EnvironmentManager : public engine::ComponentOf<EnvironmentManager> {
  public:
    struct Environment {
        // The human this environment belongs to, matched by characterName.
        Character* character = nullptr;
        // Play backgroundMusic instead of the standard in-game music.
        bool useCustomBackgroundMusic = false;
        Sound backgroundMusic;
    };

    // Used when no entry matches.
    Environment defaultEnvironment;
    // Searched in order.
    std::vector<Environment> environmentList;

    // The environment of the selected human (HumanManager's list and stored index).
    Environment& GetCurrentEvironment();
    // The first entry whose character's name matches, ignoring letter case; else the default.
    Environment& GetEnvironmentForCharacter(const Character* character);
};
