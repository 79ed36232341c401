// The environments of the human characters: the music, houses and actors a run uses.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "common/Sound.h"
#include "engine/Component.h"
#include "engine/Math.h"

class Character;
namespace engine {
class GameObject;
}

class EnvironmentManager : public engine::ComponentOf<EnvironmentManager> {
  public:
    // Templates are program-wide objects outside the scene; the record only points at them.
    struct Environment {
        // The human this environment belongs to, matched by characterName.
        Character* character = nullptr;
        // The size classes the build fills the house containers from; each needs a template.
        std::vector<engine::GameObject*> houseLarge;
        std::vector<engine::GameObject*> houseMedium;
        std::vector<engine::GameObject*> houseSmall;
        std::vector<engine::GameObject*> houseTall;
        std::vector<engine::GameObject*> zombies;
        // Wrecked cars, the street's obstacles.
        std::vector<engine::GameObject*> brokenCars;
        // Parked vehicles; the build makes one copy of each.
        std::vector<engine::GameObject*> vehicles;
        // Play backgroundMusic instead of the standard in-game music.
        bool useCustomBackgroundMusic = false;
        Sound backgroundMusic;
        // The ground between the houses; only the look reads it.
        glm::u8vec4 planeColor{0, 0, 0, 0};
        // Decoration switches kept with the record; the run does not read them.
        bool enableFence = false;
        engine::GameObject* fencePrefab = nullptr;
        bool enableBirds = false;
        std::vector<engine::GameObject*> birdPrefabs;
        bool enableFallingParticle = false;
        engine::GameObject* fallingParticle = nullptr;
        int numberOfObjectInAWall = 7;
        // The sky gradient; the carousel writes these into the sky material's "_Color" and
        // "_Color2" for the human being previewed.
        engine::Vector4 skyboxTopColor{0.0f, 0.0f, 1.0f, 1.0f};
        engine::Vector4 skyboxBottomColor{0.0f, 0.0f, 1.0f, 1.0f};
        // The building at the start of a run.
        engine::GameObject* mainHouse = nullptr;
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
