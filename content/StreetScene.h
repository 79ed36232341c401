// The world of the scene "Main": the tuning, every environment's templates and the street's piece
// templates (made once per program), and the pieces and containers each load of the scene gets.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Environments.h"
#include "content/ModelExtents.h"
#include "content/Tuning.h"
#include "content/sounds/SoundRecipes.h"

class Character;
class GameManager;
class PlayerController;
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

class StreetScene {
  public:
    // Reads assets/tuning.json, assets/environments.json and the models' extents from
    // `assetsDir`; `tunes` are the environments' music.
    static StreetScene Load(const std::filesystem::path& assetsDir,
                            const std::vector<ClipPtr>& tunes);

    Tuning tuning;
    Environments environments;
    // Templates the street copies.
    std::unique_ptr<engine::GameObject> verticalLandPrefab;
    std::unique_ptr<engine::GameObject> horizontalLandPrefab;
    std::unique_ptr<engine::GameObject> upWall;
    std::unique_ptr<engine::GameObject> downWall;
    // Nothing in a run places gold; the template is here for whatever will.
    std::unique_ptr<engine::GameObject> gold;

    // The environment table of the scene (see Environments::Fill).
    void FillEnvironments(EnvironmentManager& manager, const std::vector<Character*>& characters,
                          const std::vector<std::string>& characterEnvironments) const;

    // The environment the stored selection of `humans` gives, found as the game manager will
    // find it at start-up (the selection service has not woken yet while the scene is built).
    const Environments::Entry& SceneEnvironment(
        EnvironmentManager& manager, const std::vector<engine::GameObject*>& humans) const;

    // Builds the street's scene pieces and containers and hands them, with the street's tuning,
    // to `manager`; the player's speeds and start, the camera's pose and the tuning overrides
    // (an object with GameConfig) too. Pieces and buildings are dressed for `environment`.
    void Build(engine::World& world, GameManager& manager, PlayerController& player,
               engine::GameObject& cameraObject, const Environments::Entry& environment) const;
};

}  // namespace content
