// The hub of the game scene: the game state, the run from menu to restart, the endless street.
#pragma once

#include <map>

#include "common/EmptyHandler.h"
#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "game/EnvironmentManager.h"

class PlayerController;
class CameraController;
class UIManager;

// The class is split by concern: GameManagerLifecycle.cpp holds the states and the run's flow,
// GameManagerStreet.cpp the street builder. Inside the class the property GameState() hides the
// enumeration's name, so the type is spelt ::GameState here and in the member definitions.
class GameManager : public engine::ComponentOf<GameManager> {
  public:
    // --- program-wide: these survive the scene reload of a restart
    static GameManager* Instance() { return _instance; }
    // (new state, old state), on every change; starts with one empty handler.
    static inline engine::Event<::GameState, ::GameState> GameStateChanged =
        EventWithEmptyHandler<::GameState, ::GameState>();
    // Set by RestartGame: the next scene's manager begins play at once instead of showing the menu.
    static inline bool isRestart = false;
    // Runs that reached game over since the program started.
    static int GameCount() { return _gameCount; }

    // --- the run
    ::GameState GameState() const { return _gameState; }

    int targetFrameRate = 60;
    UIManager* uiManager = nullptr;
    PlayerController* playerController = nullptr;
    EnvironmentManager* envManager = nullptr;
    CameraController* cameraController = nullptr;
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
    engine::GameObject* verticalFirstLand = nullptr;
    // Which house sizes the wall being dressed may still take.
    std::map<HOUSE_KIND, bool> checkHouseKind;

    // Begins play; during GameOver it restarts instead.
    void StartGame();
    void GameOver();
    // Reloads the scene after `delay` seconds; the new scene starts playing at once.
    void RestartGame(float delay);
    // Menu state, this run's environment, the world built one frame later, the menu music.
    void PrepareGame();
    // Builds the first street from the current environment.
    void DoPrepareGame();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    // A fresh program: no manager, no restart pending, no finished runs, the event as at start.
    static void ResetStatics();

  private:
    static inline GameManager* _instance = nullptr;
    static inline int _gameCount = 0;

    // Stores the state and raises GameStateChanged, only when it differs.
    void SetGameState(::GameState value);

    void PlayerController_PlayerDied();
    void PlayerController_PlayerHeadingAnEdge();
    void SetPreGameOver(float resetDelay);

    engine::Routine WaitToGetGameObjectList();
    engine::Routine CRStopMusic(float delay);
    engine::Routine CRRestartGame(float delay);
    engine::Routine CRResetIsPreGameOver(float delay);

    ::GameState _gameState = ::GameState::Prepare;
    engine::HandlerId _diedHandler = 0;
    engine::HandlerId _edgeHandler = 0;
};
