// The world of the scene "Main".
#include "content/StreetScene.h"

#include <fmt/format.h>

#include "content/ActorTemplates.h"
#include "content/CameraRig.h"
#include "content/StreetPieces.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/GameConfig.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "ui/Character.h"
#include "ui/HumanManager.h"

namespace content {

using engine::GameObject;

// Prepares the street's templates once and lays out a fresh scene from them on each call of Build.
// Load reads the tuning, makes the environments and pieces from it and returns them in a
// StreetScene that owns them. FillEnvironments gives the EnvironmentManager its table, which
// SceneEnvironment then consults to turn the stored human into an environment, so filling comes
// first. That environment goes into Build, which creates the start area, corners, containers and
// camera and passes their settings and pointers to the manager and player.
StreetScene StreetScene::Load(const std::filesystem::path& assetsDir,
                              const std::vector<ClipPtr>& tunes) {
    StreetScene scene;
    // Comes before the templates because the actors and pieces below are both made from these
    // values.
    scene.tuning = Tuning::Load(assetsDir / Tuning::FILE_NAME);
    ModelExtents extents(assetsDir / "models");
    const ActorTemplates actors(scene.tuning, extents);
    scene.environments = Environments::Load(assetsDir, actors, tunes);
    // Keeps a reference to scene.tuning, not a copy, so it stays a local of this function; Build
    // makes its own from the tuning member.
    const StreetPieces pieces(scene.tuning);
    scene.verticalLandPrefab = pieces.MakeVerticalLand();
    scene.horizontalLandPrefab = pieces.MakeHorizontalLand();
    scene.upWall = pieces.MakeUpWall();
    scene.downWall = pieces.MakeDownWall();
    scene.gold = actors.MakeGold("gold");
    return scene;
}

void StreetScene::FillEnvironments(EnvironmentManager& manager,
                                   const std::vector<Character*>& characters,
                                   const std::vector<std::string>& characterEnvironments) const {
    environments.Fill(manager, characters, characterEnvironments);
}

const Environments::Entry& StreetScene::SceneEnvironment(
    EnvironmentManager& manager, const std::vector<GameObject*>& humans) const {
    // With nothing stored the index is 0, so the first human of the list decides the environment.
    const int index = engine::PlayerPrefs::GetInt(HumanManager::CURRENT_HUMAN_KEY, 0);
    // A stored index outside the list is the game manager's to report; the scene takes the
    // default as it will.
    if (index < 0 || static_cast<size_t>(index) >= humans.size() ||
        humans[static_cast<size_t>(index)] == nullptr) {
        return environments.EntryOf(manager.defaultEnvironment);
    }
    const Character* character = humans[static_cast<size_t>(index)]->GetComponent<Character>();
    return environments.EntryOf(manager.GetEnvironmentForCharacter(character));
}

namespace {

// Creates the children in the order of the list, which gives each its index: for Houses, Large is
// 0 and Tall is 3. Reordering or inserting a name shifts the categories after it. An empty list
// gives a container with no children at first.
GameObject* Container(engine::World& world, const char* name,
                      std::initializer_list<const char*> children) {
    GameObject* container = world.CreateGameObject(name);
    for (const char* child : children) container->CreateChild(child);
    return container;
}

}  // namespace

// Start area offsets are added to start.position, so changing that one value moves the road, both
// walls, the player and the start line together. An environment without a main house leaves
// manager.mainHouse as it was.
void StreetScene::Build(engine::World& world, GameManager& manager, PlayerController& player,
                        GameObject& cameraObject, const Environments::Entry& environment) const {
    const Tuning& t = tuning;
    const StreetPieces pieces(t);
    // One list serves the start piece and both corners, so their facades come from the same
    // environment.
    const std::vector<std::string>& facades = environment.houseModels;

    // The street's tuning.
    manager.wallNumber = t.street.wallNumber;
    manager.wallSize = t.street.wallSize;
    manager.yLandSize = t.street.yLandSize;
    manager.xLandSize = t.street.xLandSize;
    manager.houseNumberInOneWall = t.street.houseNumberInOneWall;
    manager.houseDistance = t.street.houseDistance;
    manager.zombieNumber = t.street.zombieNumber;
    manager.zombieSpeed = t.street.zombieSpeed;
    manager.detectRangeToZombie = t.street.detectRangeToZombie;
    manager.embarkZombieNumber = t.street.embarkZombieNumber;
    manager.embarkBrokenCarNumber = t.street.embarkBrokenCarNumber;
    manager._carPercent = t.street.carPercent;
    manager.streetTable = t.street.table;

    player.maxSpeed = t.player.maxSpeed;
    player.maxSpeedFactor = t.player.maxSpeedFactor;
    player.increaseSpeedFactor = t.player.increaseSpeedFactor;

    // The start area.
    const Tuning::FirstLand& start = t.verticalFirstLand;
    GameObject* firstLand = world.CreateGameObject("VerticalFirstLand");
    firstLand->transform()->SetPosition(start.position);
    pieces.DressVerticalFirstLand(firstLand, facades);
    manager.verticalFirstLand = firstLand;

    GameObject* leftWall = world.CreateGameObject("VerticalLeftWall");
    // The side walls are objects of the world, not children of the first land, so the piece's
    // position must be added here. A piece at z 10 with a wall offset of 5 puts the wall at z 15.
    leftWall->transform()->SetPosition(start.position + start.leftWall);
    pieces.DressVerticalWall(leftWall, false);
    manager.verticalLeftWall = leftWall;
    GameObject* rightWall = world.CreateGameObject("VerticalRightWall");
    rightWall->transform()->SetPosition(start.position + start.rightWall);
    pieces.DressVerticalWall(rightWall, true);
    manager.verticalRightWall = rightWall;

    // The placeholder the build replaces with a fresh copy of the environment's start building.
    if (environment.record.mainHouse != nullptr)
        manager.mainHouse = world.Instantiate(*environment.record.mainHouse);

    // The corners wait hidden until a street end lays them.
    GameObject* junction = world.CreateGameObject("HorizontalFirstLand");
    pieces.DressHorizontalFirstLand(junction, facades);
    junction->SetActive(false);
    manager.horizontalFirstLand = junction;
    GameObject* diagonal = world.CreateGameObject("VerticalDiagonalLand");
    pieces.DressVerticalDiagonalLand(diagonal, facades);
    diagonal->SetActive(false);
    manager.verticalDiagonalLand = diagonal;

    // The manager gets plain pointers while this StreetScene keeps ownership, so it must stay
    // alive as long as the manager copies from these templates.
    manager.verticalLandPrefab = verticalLandPrefab.get();
    manager.horizontalLandPrefab = horizontalLandPrefab.get();
    manager.upWall = upWall.get();
    manager.downWall = downWall.get();

    // Children by HOUSE_KIND, and by vehicle category (the container a name's kind returns to).
    manager.houseManager = Container(world, "Houses", {"Large", "Medium", "Small", "Tall"});
    manager.obstaclesManager = Container(world, "Obstacles", {});
    manager.zombieManager = Container(world, "Zombies", {});
    manager.vehicleManager = Container(
        world, "Vehicles", {"SmallCar", "Truck", "DefenceCar", "DefenceTruck", "ArmoredCar"});

    // Uses the offset that DressVerticalFirstLand gives the StartLine marker, turned into a world
    // position, so player and camera are set up from the same line.
    const engine::Vector3 startLine = start.position + start.startLine;
    player.transform()->SetPosition(startLine);
    CameraRig::Build(world, &cameraObject, t, environment, startLine);

    // The overrides have their own section in the tuning, apart from the street and player values
    // copied above. They are filled in whether or not isLive is set.
    auto* config = world.CreateGameObject("GameConfig")->AddComponent<GameConfig>();
    config->isLive = t.gameConfig.isLive;
    config->maxSpeed = t.gameConfig.maxSpeed;
    config->maxSpeedFactor = t.gameConfig.maxSpeedFactor;
    config->increaseSpeedFactor = t.gameConfig.increaseSpeedFactor;
    config->zombieSpeed = t.gameConfig.zombieSpeed;
    config->detectRangeToZombie = t.gameConfig.detectRangeToZombie;
    config->embarkZombieNumber = t.gameConfig.embarkZombieNumber;
    config->_carPercent = t.gameConfig.carPercent;
}

}  // namespace content
