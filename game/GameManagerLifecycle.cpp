// GameManager: the game states and the run's flow from the menu to game over and restart.

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/platform/SettingsStore.h"
#include "game/GameManager.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "services/GoogleService.h"
#include "ui/SoundManager.h"

namespace {

SoundManager& Sounds() {
    SoundManager* sounds = SoundManager::Instance();
    UA_CHECK(sounds, "put a SoundManager in the scene before the game manager starts");
    return *sounds;
}

}  // namespace

void GameManager::Awake() {
    // A newer manager takes over: the old one's whole object goes.
    if (_instance != nullptr && _instance != this) engine::Destroy(_instance->gameObject());
    _instance = this;
    // The walls' scratch lists have room for a full wall before the first wall is recycled, which
    // comes in the middle of the run.
    for (auto* list : {&listHouse, &listZombie, &listBrokenCar, &listVehicle})
        list->reserve(SCRATCH_ROOM);
}

void GameManager::OnEnable() {
    _diedSubscription =
        PlayerController::PlayerDied.Subscribe([this] { PlayerController_PlayerDied(); });
    _edgeSubscription = PlayerController::PlayerHeadingAnEdge.Subscribe(
        [this] { PlayerController_PlayerHeadingAnEdge(); });
}

void GameManager::OnDisable() {
    _diedSubscription.Reset();
    _edgeSubscription.Reset();
}

void GameManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    StopAllRoutines();
    // A scene left from a pause hands the next one a running clock and undimmed music.
    if (_gameState == ::GameState::Paused) LiftPause();
}

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(targetFrameRate);
    engine::Application::SetVSyncCount(1);
    isLoadingLand = true;
    UA_CHECK(cameraController, "set the GameManager's cameraController in the scene");
    cameraController->cameraMode = CAMERA_MODE::DOWN_MODE;
    streetMode = StreetMode::STREET_DOWN;
    downStreetLength = static_cast<float>(engine::Random::Range(200, 299 + 1));
    // The start line of the first street; the street builder's scene sets the piece.
    if (verticalFirstLand != nullptr && verticalFirstLand->transform()->childCount() > 0) {
        engine::Transform* first = verticalFirstLand->transform();
        playerPointPos.y = first->GetChild(first->childCount() - 1)->position().z;
    }
    checkHouseKind = {
        {HOUSE_KIND::LARGE, true},
        {HOUSE_KIND::MEDIUM, true},
        {HOUSE_KIND::SMALL, true},
        {HOUSE_KIND::TALL, true},
    };
    PrepareGame();
}

void GameManager::SetGameState(::GameState value) {
    if (value == _gameState) return;
    const ::GameState old = _gameState;
    _gameState = value;
    GameStateChanged.Raise(value, old);
    if (value == ::GameState::GameOver || value == ::GameState::Paused) CheckpointSettings();
}

void GameManager::CheckpointSettings() {
    _sinceSettingsCheckpoint = 0.0f;
    if (auto* store = engine::Engine::Current().Service<engine::SettingsStore>())
        store->Checkpoint();
}

void GameManager::PrepareGame() {
    SetGameState(::GameState::Prepare);
    UA_CHECK(envManager, "set the GameManager's envManager in the scene");
    currentEnv = &envManager->GetCurrentEvironment();
    StartRoutine(WaitToGetGameObjectList());
    SoundManager& sounds = Sounds();
    sounds.PlayMusic(sounds.menuMusic, true);
}

// The world is built one frame late, once every object of the scene has run its own start-up.
engine::Routine GameManager::WaitToGetGameObjectList() {
    co_await engine::EndOfFrame{};
    DoPrepareGame();
    if (isRestart) {
        isRestart = false;
        StartGame();
    }
    StartRoutine(CheckAndMoveWall_Z_AndLand_Z());
    StartRoutine(CheckSantaHouseAndVerticalFirstLand());
    if (GoogleService* google = GoogleService::Instance()) google->BoardAdsVantrelShowAds();
}

void GameManager::StartGame() {
    if (_gameState == ::GameState::GameOver) {
        RestartGame(0.0f);
        return;
    }
    SetGameState(::GameState::Playing);
    SoundManager& sounds = Sounds();
    // An environment that asks for its own tune but brings no clip gets the standard one.
    if (currentEnv && currentEnv->useCustomBackgroundMusic && currentEnv->backgroundMusic.clip) {
        sounds.PlayMusic(currentEnv->backgroundMusic, true);
    } else {
        sounds.PlayMusic(sounds.ingameMusic, true);
    }
}

void GameManager::PlayerController_PlayerDied() {
    if (_gameState != ::GameState::GameOver) GameOver();
}

void GameManager::GameOver() {
    // A run ends once: ending it again (END RUN after a death) neither counts it a second time
    // nor starts the game-over jingle over.
    if (_gameState == ::GameState::GameOver) return;
    // Ending the run from the pause card: the game-over sequence needs the clock.
    if (_gameState == ::GameState::Paused) LiftPause();
    SetGameState(::GameState::GameOver);
    ++_gameCount;
    _musicRoutine = StartRoutine(CRStopMusic(1.0f));
}

engine::Routine GameManager::CRStopMusic(float delay) {
    co_await engine::Seconds{delay};
    SoundManager& sounds = Sounds();
    sounds.StopMusic();
    sounds.PlaySound(sounds.gameOver, false, true, 1.0f);
    co_await engine::Seconds{2.0f};
    Sounds().PlayMusic(Sounds().menuMusic, true);
}

void GameManager::RestartGame(float delay) {
    isRestart = true;
    // Waiting out the delay with the clock running would let the paused world move again.
    if (_gameState == ::GameState::Paused) {
        ReloadScene();
        return;
    }
    _restartRoutine = StartRoutine(CRRestartGame(delay));
}

engine::Routine GameManager::CRRestartGame(float delay) {
    co_await engine::Seconds{delay};
    ReloadScene();
}

void GameManager::ReloadScene() {
    // The reload, at the end of the frame, takes this manager and every scene object with it.
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    scenes.LoadScene(scenes.activeSceneName());
}

void GameManager::QuitToTitle() {
    isRestart = false;
    ReloadScene();
}

void GameManager::PauseGame() {
    if (_gameState != ::GameState::Playing && _gameState != ::GameState::PreGameOver) return;
    _stateBeforePause = _gameState;
    engine::Engine::Current().SetTimeStopped(true);
    Sounds().DuckMusic(true);
    SetGameState(::GameState::Paused);
}

void GameManager::ResumeGame() {
    if (_gameState != ::GameState::Paused) return;
    LiftPause();
    SetGameState(_stateBeforePause);
}

void GameManager::LiftPause() {
    engine::Engine::Current().SetTimeStopped(false);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->DuckMusic(false);
}

void GameManager::PlayerController_PlayerHeadingAnEdge() {
    if (!isPreGameOver) SetPreGameOver(0.5f);
}

void GameManager::SetPreGameOver(float resetDelay) {
    isPreGameOver = true;
    tmpState = _gameState;
    SetGameState(::GameState::PreGameOver);
    _preGameOverRoutine = StartRoutine(CRResetIsPreGameOver(resetDelay));
}

engine::Routine GameManager::CRResetIsPreGameOver(float delay) {
    co_await engine::Seconds{delay};
    // A run that ended inside the window stays over, and the window stays marked open.
    GameManager* live = Instance();
    if (live != nullptr && live->GameState() != ::GameState::GameOver) {
        isPreGameOver = false;
        SetGameState(tmpState);
    }
}
