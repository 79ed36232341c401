// The hub of the game scene: the game state, the run from menu to restart, the endless street.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/EmptyHandler.h"
#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ProgramStatic.h"
#include "game/EnvironmentManager.h"
#include "game/StreetTable.h"

class PlayerController;
class CameraController;
class UIManager;
class GameObjectPool;
namespace engine {
class GameObject;
}

// The class is split by concern: GameManagerLifecycle.cpp holds the states and the run's flow,
// GameManagerStreet.cpp the street builder, GameManagerRecycler.cpp the routines that move the
// pieces ahead, GameManagerSpawner.cpp the houses, zombies, obstacles and vehicles. Inside the
// class the property GameState() hides the enumeration's name, so the type is spelt ::GameState
// here and in the member definitions.
class GameManager : public engine::ComponentOf<GameManager> {
  public:
    // --- program-wide: these survive the scene reload of a restart
    static GameManager* Instance() { return _instance; }
    // (new state, old state), on every change; starts with one empty handler.
    static inline engine::ProgramStatic<engine::Event<::GameState, ::GameState>> GameStateChanged{
        &EventWithEmptyHandler<::GameState, ::GameState>};
    // Set by RestartGame: the next scene's manager begins play at once instead of showing the menu.
    static inline engine::ProgramStatic<bool> isRestart;
    // Runs that reached game over since the program started.
    static int GameCount() { return _gameCount; }
    // Puts the counter back after a run that was not the player's (the title's attract run).
    static void RestoreGameCount(int count) { _gameCount = count; }

    // --- the run
    ::GameState GameState() const { return _gameState; }

    int targetFrameRate = 60;
    engine::Ref<UIManager> uiManager;
    engine::Ref<PlayerController> playerController;
    engine::Ref<EnvironmentManager> envManager;
    engine::Ref<CameraController> cameraController;
    EnvironmentManager::Environment* currentEnv = nullptr;
    // True during the warning window after the player heads off a side of the screen.
    bool isPreGameOver = false;
    // The state the warning window returns to.
    ::GameState tmpState = ::GameState::Prepare;

    // --- the street, as far as the start-up sets it
    bool isLoadingLand = false;
    StreetMode streetMode = StreetMode::NONE;
    float downStreetLength = 0.0f;
    // Start point of the current street: .x a world x (horizontal streets), .y a world z
    // (vertical).
    engine::Vector2 playerPointPos{0.0f, 0.0f};
    // The first street's start piece; its last child marks the start line.
    engine::Ref<engine::GameObject> verticalFirstLand;
    // Which house sizes the wall being dressed may still take.
    std::map<HOUSE_KIND, bool> checkHouseKind;

    // --- street tuning (the scene sets these; the pieces' geometry fixes the values)
    // Segments per row minus one. Kept at 3 (or 2): only then do the tiles per axis,
    // ceil(wallNumber / 2) + 2, equal the segments per row, which the street ends rely on when
    // they compare the tile and wall cursors.
    int wallNumber = 3;
    // Step between the wall segments of a vertical street; horizontal streets step 0.75 of it.
    float wallSize = 40.0f;
    // Step between vertical tiles, and the first street's first wall step: equal to wallSize.
    float yLandSize = 40.0f;
    // Step between horizontal tiles: equal to the 30 wall step of horizontal streets, or the
    // horizontal street ends, which compare the tile and wall cursors, lose their meaning.
    float xLandSize = 30.0f;
    // Where the pieces meet at street ends and turns, and when the recyclers let a piece go.
    StreetTable streetTable;
    int zombieNumber = 20;
    float zombieSpeed = 5.0f;
    float detectRangeToZombie = 20.0f;

    // --- street pieces and containers (scene objects unless marked as templates)
    // verticalFirstLand (above) is the start piece. The first wall pair of the first street,
    // also copied for the rest of the vertical rows.
    engine::Ref<engine::GameObject> verticalLeftWall;
    engine::Ref<engine::GameObject> verticalRightWall;
    // Templates of the horizontal streets' wall segments.
    engine::Ref<engine::GameObject> upWall;
    engine::Ref<engine::GameObject> downWall;
    // Templates of the land tiles.
    engine::Ref<engine::GameObject> verticalLandPrefab;
    engine::Ref<engine::GameObject> horizontalLandPrefab;
    // The corner laid at the end of a vertical street. Children from the last: turn marker,
    // left-street anchor, right-street anchor, right wall, left wall, extra land (whose last
    // two children are its left and right walls). Before them, a hidden kerb named
    // NORTH_MOUTH_KERB across the mouth a down street comes in by.
    engine::Ref<engine::GameObject> horizontalFirstLand;
    static constexpr const char* NORTH_MOUTH_KERB = "NorthMouthKerb";
    // The corner laid at the end of a horizontal street. Children from the last: turn marker,
    // down-street anchor, up-street anchor, right wall, left wall.
    engine::Ref<engine::GameObject> verticalDiagonalLand;
    // The start building: the scene's placeholder, replaced by the environment's at every build.
    engine::Ref<engine::GameObject> mainHouse;
    // Four children, the hidden houses of LARGE, MEDIUM, SMALL and TALL in that order.
    engine::Ref<engine::GameObject> houseManager;
    // Every obstacle not standing on a wall.
    engine::Ref<engine::GameObject> obstaclesManager;
    // Parent of the zombie pool.
    engine::Ref<engine::GameObject> zombieManager;
    // Five children, the hidden vehicles by category 0 to 4 (see VehicleCategory).
    engine::Ref<engine::GameObject> vehicleManager;

    // --- rows, tiles and cursors (filled by DoPrepareGame)
    // Element i of the left and right rows (and of the up and down rows) is a pair moved
    // together; element 0 of the vertical rows is verticalLeftWall / verticalRightWall.
    std::vector<engine::GameObject*> listLeftWall;
    std::vector<engine::GameObject*> listRightWall;
    std::vector<engine::GameObject*> listUpWall;
    std::vector<engine::GameObject*> listDownWall;
    std::vector<engine::GameObject*> verticalListLand;
    std::vector<engine::GameObject*> horizontalListLand;
    // The next wall pair / tile to recycle on each axis.
    int verticalWallIndex = 0;
    int horizontalListIndex = 0;
    int verticalListLandIndex = 0;
    int horizontalListLandIndex = 0;
    // Where the next recycled piece of each kind goes; one land position serves both axes.
    engine::Vector3 nextLeftWallPosition{0.0f};
    engine::Vector3 nextRightWallPosition{0.0f};
    engine::Vector3 nextUpWallPosition{0.0f};
    engine::Vector3 nextDownWallPosition{0.0f};
    engine::Vector3 nextLandPosition{0.0f};
    // Stock sizes, set by the build from wallNumber. Houses: 8 (wallNumber + 1) a class, while
    // at most 4 (wallNumber + 1) row segments of both axes and six corner walls stand dressed at
    // once (22 for wallNumber 3), each with one house a class; obstacles: 5 (wallNumber + 1)
    // for one a pair and the drops ahead of a vehicle. Should a scene still empty a stock, the
    // spawner copies one more from the environment, as the zombie pool grows.
    float landNumber = 0.0f;
    int obstacleNumber = 0;
    float totalHouseNumber = 0.0f;  // houses made per size class
    // Scratch lists filled while a wall is stripped, and the tag being collected.
    std::vector<engine::GameObject*> listHouse;
    std::vector<engine::GameObject*> listZombie;
    std::vector<engine::GameObject*> listBrokenCar;
    std::vector<engine::GameObject*> listVehicle;
    std::string objName;
    // Lengths of the streets of the other directions (downStreetLength is above).
    float upStreetLength = 0.0f;
    float rightStreetLength = 0.0f;
    float leftStreetLength = 0.0f;

    // --- spawning
    // Houses per wall segment. The pick of a house ends only while a class is still free on
    // the wall, so the scene keeps this at 4 or less (the street uses 4); a larger value would
    // start a second round of the four classes rather than hang.
    float houseNumberInOneWall = 7.0f;
    // Spacing of the houses along a wall (the street uses 7: four 7-wide facades in a row).
    float houseDistance = 3.5f;
    // True right after a LARGE house: the next one must be SMALL or TALL.
    bool isCreateRargeHouse = false;
    // The zombies; made by the build. Shared so that the component stays copyable.
    std::shared_ptr<GameObjectPool> zombieObjectPool;
    // Weight in percent of each vehicle category 0 to 4.
    std::vector<int> _carPercent{40, 20, 20, 10, 10};
    // The vehicle parked last; the on-screen mark follows it.
    engine::Ref<engine::GameObject> vehicleOBJ;
    bool activeVehicleZombie = false;
    // Zombies / obstacles dropped per land tile entered while the vehicle-zombie phase is on.
    float embarkZombieNumber = 3.0f;
    int embarkBrokenCarNumber = 1;

    // Begins play; during GameOver it restarts instead.
    void StartGame();
    // Ends the run; a run that is already over stays as it is.
    void GameOver();
    // Reloads the scene after `delay` seconds; the new scene starts playing at once. From a
    // pause the reload comes at the end of the frame, since the stopped clock would hold the delay.
    void RestartGame(float delay);
    // A run (Playing or PreGameOver) stops: game time, routines, scheduled calls and physics
    // stand still, the music ducks, and the state becomes Paused. Elsewhere it does nothing.
    void PauseGame();
    // From Paused, back to the state the pause began in, with the clock and the music running.
    void ResumeGame();
    // The run is left for the start screen: the scene reloads at the end of the frame without
    // starting play. It counts no game over.
    void QuitToTitle();
    // Menu state, this run's environment, the world built one frame later, the menu music.
    void PrepareGame();
    // Builds the first street from the current environment.
    void DoPrepareGame();

    // --- street builder (GameManagerStreet.cpp); the per-frame update and the turns drive these
    // Places and shows every vertical tile.
    void EnableLand();
    // Room for a full set of houses and street things on a piece of the street and its walls.
    void ReserveRoomForHouses(engine::GameObject* piece);
    void ReserveRoomForHousesBelow(engine::GameObject* piece);
    // Each moves one segment to the next position of its row and dresses it with houses.
    void MoveLeftWallToNextPosition(int index);
    void MoveRightWallToNextPosition(int index);
    void MoveUpWallToNextPosition(int index);
    void MoveDownWallToNextPosition(int index);
    void MoveVerticalLandToNextPosition(engine::GameObject* land);
    void MoveHorizontalLandToNextPosition(engine::GameObject* land);
    // Strips, moves and dresses wall pair `index` of the current axis.
    void SetWallAndZombie(int index);
    // Recycles the pair at the axis's cursor and advances the cursor.
    void MoveZ_WallToObj();
    void MoveX_WallToObj();
    // Gives everything a wall carries back to its container.
    void RefeshWall(engine::GameObject* wall);
    // Collects the direct children of `wall` of one kind into that kind's scratch list.
    void ListObj(engine::GameObject* wall, RefreshWall_Kind kind);
    // Strips a corner's wall and dresses it with houses.
    void CopyWall(engine::GameObject* wall, bool isRight);
    // Lays a corner piece at nextLandPosition and dresses its two walls.
    void ActiveFirstLand(engine::GameObject* firstLand);
    // Places and shows wall pair i of the new axis after a turn.
    void ActiveVerticalObj(int i);
    void ActiveHorizontalObj(int i);
    void SetupToRightStreetMode();
    void SetupToLeftStreetMode();

    // --- recyclers and tidying (GameManagerRecycler.cpp)
    engine::Routine CheckAndMoveWall_Z_AndLand_Z();
    engine::Routine CheckAndMoveWall_X_AndLand_X();
    // Hides the start building and the start piece once they are well above the screen.
    engine::Routine CheckSantaHouseAndVerticalFirstLand();
    // Hides wall pair `checkIndex` 1.5 s later.
    engine::Routine CheckVerticalListWall(int checkIndex);
    // Run by name after a turn: strip and hide the previous axis once the player is clear of it.
    void SetVerticalDisable();
    void SetHorizontalDisable();
    void SetHorizontalLandOfExtra();

    // --- spawner (GameManagerSpawner.cpp)
    void CreateHouseY(engine::GameObject* wall, bool isRight);
    void CreateHouseX(engine::GameObject* wall, bool right);
    engine::GameObject* GetRandomHouse();
    void InitCheckHouseKind();
    // One zombie and one obstacle for a wall pair.
    void ActiveToJombieZ(engine::GameObject* leftWall, engine::GameObject* rightWall);
    void ActiveToJombieX(engine::GameObject* upSegment, engine::GameObject* downSegment);
    void CreateZombie(engine::Vector3 pos, engine::GameObject* wall, bool moveToZombie);
    engine::GameObject* GetRandomZombie();
    void CreateObstacle(engine::Vector3 pos, engine::GameObject* wall);
    engine::GameObject* GetRandomObstacle();
    // Parks the street's vehicle at a random wall pair (never pair 0), or at a given pair.
    void ActiveToVehicleZ();
    void ActiveToVehicleX();
    void ActiveToVehicleZ(engine::GameObject* leftWall, engine::GameObject* rightWall);
    void ActiveToVehicleX(engine::GameObject* upSegment, engine::GameObject* downSegment);
    // How much further in from each side of its spawn lane a parked vehicle stands, so that the
    // boarding swing of the widest of the environment's vehicles stays on the road.
    float VehicleSwingInset();
    void CreateVehicle(engine::Vector3 pos, engine::GameObject* wall);
    engine::GameObject* GetRandomVehicle();
    // The vehicle container a weighted draw r (0..100) picks from _carPercent.
    int VehicleCategoryForDraw(int r) const;
    // The vehicle container of a vehicle by the words in its name: 4 ArmoredCar,
    // 3 DefenceTruck, 2 DefenceCar, 1 Truck, 0 anything else.
    static int VehicleCategory(std::string_view objectName);
    void SetVehicleMarkToUI();
    // Polls run by name 0.1 s apart: waiting for play, for the player within 70, for it to pass.
    void CheckVehicleMarkOnToPlay();
    void CheckVehicleMarkOn();
    void CheckVehiclMarkOff();
    // Shows or hides the vehicle mark and its preview mark together.
    void SetVehicleMark(bool isActive);
    void ActiveVehicleZombie(bool active);
    bool GetActiveVehicleZombie() const { return activeVehicleZombie; }
    // Drop one zombie / obstacle ahead of a land tile while the vehicle-zombie phase is on.
    void ActiveZombie(engine::GameObject* landObj);
    void ActiveObstacle(engine::GameObject* landObj);
    std::vector<int>& GetCarPercent() { return _carPercent; }

    // --- read by the session's trace and summary
    // The chosen length of the current street (0 in NONE).
    float CurrentStreetLength() const;

    // --- per-frame street update and time score (GameManagerUpdate.cpp)
    // Distance of the player from the current street's start, along its axis (on foot).
    float totalDistance = 0.0f;
    // Play time accumulated for the time score, and the whole seconds already paid.
    float totalScoreTime = 0.0f;
    int scoreTime = 0;
    void Update() override;
    void OnGUI() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<GameManager*> _instance;
    static inline engine::ProgramStatic<int> _gameCount;

    // The street steps of the four directions, the two kinds of turn, and the stop at a street's
    // end.
    void StepUpStreet();
    void StepDownStreet();
    void StepRightStreet();
    void StepLeftStreet();
    void TurnIntoHorizontalStreet();
    // The kerb across the junction's north mouth, closed behind a runner who has turned out of a
    // down street and open again when the junction is laid anew.
    void SetNorthMouthClosed(bool closed);
    void VerticalTurnSteps();
    void StopStreetRoutines();
    // Past `length` the street closes: the laying ends and the street's routines stop.
    bool CloseStreetPast(float length);
    // Hides the vertical tile laid last; the corner goes where it stood.
    void HideTileLaidLast();
    // Routines a street's end leaves running (see StopStreetRoutines).
    engine::RoutineHandle _preGameOverRoutine;
    engine::RoutineHandle _cameraTurnRoutine;
    engine::RoutineHandle _musicRoutine;
    engine::RoutineHandle _restartRoutine;

    static constexpr size_t SCRATCH_ROOM = 64;
    // Children a wall or tile has room for: its anchors and a full set of houses, zombies, wrecks
    // and vehicles.
    static constexpr size_t PIECE_ROOM = 64;
    // The scratch list that ListObj fills for one kind.
    std::vector<engine::GameObject*>& ScratchList(RefreshWall_Kind kind);
    // A new zombie from the environment's templates, named and tuned, added to the pool.
    engine::GameObject* MakePooledZombie();
    // A new hidden copy of one of `templates` under `container`, for a stock that ran dry.
    // VehicleSwingInset's answer for the environment it was worked out for.
    const void* _swingInsetFor = nullptr;
    float _swingInset = 0.0f;
    engine::GameObject* RestockFrom(const std::vector<engine::GameObject*>& templates,
                                    engine::GameObject* container, std::string_view what);
    // Whether the player is on foot (true when the scene has no player).
    bool PlayerOnFoot() const;
    engine::Vector3 PlayerPosition() const;

    // A run's coins and scores are written as they come, never folded into the settings' file
    // while it plays: that waits for game over, a pause and the screens between runs.
    void CheckpointSettings();
    // Stores the state and raises GameStateChanged, only when it differs.
    void SetGameState(::GameState value);
    // Starts the clock and lifts the music's duck, if this manager stopped them; the state is
    // the caller's to set.
    void LiftPause();
    void ReloadScene();

    void PlayerController_PlayerDied();
    void PlayerController_PlayerHeadingAnEdge();
    void SetPreGameOver(float resetDelay);

    engine::Routine WaitToGetGameObjectList();
    engine::Routine CRStopMusic(float delay);
    engine::Routine CRRestartGame(float delay);
    engine::Routine CRResetIsPreGameOver(float delay);

    ::GameState _gameState = ::GameState::Prepare;
    // Unscaled seconds since the settings were last folded into their file between runs.
    float _sinceSettingsCheckpoint = 0.0f;
    // The state a pause returns to: Playing, or PreGameOver when the pause came in its window.
    ::GameState _stateBeforePause = ::GameState::Playing;
    engine::Subscription _diedSubscription;
    engine::Subscription _edgeSubscription;
};
