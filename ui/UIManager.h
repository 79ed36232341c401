// The game scene's screens: start, in-game header, game over, settings, how-to-play, daily reward.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/DailyRewardController.h"
#include "ui/ShareUIController.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

class AdScreenController;
class AndroidBackButtonHandler;
class CharacterScroller;
class ConfirmDialog;
class PauseUIController;
class LeaderboardUIController;

// One per loaded game scene, rebuilt with it on every restart; the services it calls keep their
// state across restarts. Every public operation is also the target of a button of the layout.
//
// The class is split by concern: UIManager.cpp holds the lifecycle, the state reactions, the
// per-frame texts and the buttons; UIManagerScreens.cpp the screen layouts and the panels;
// UIManagerReward.cpp the daily-reward button and the reward panel.
class UIManager : public engine::ComponentOf<UIManager> {
  public:
    // Stored int: 1 once the how-to-play panel has opened by itself.
    static constexpr const char* TUTORIAL_AUTO_DISPLAY_PPK = "KORMI_TUTORIAL_AUTO_DISPLAY";
    static constexpr const char* REWARD_READY_LABEL = "GRAB YOUR REWARD!";
    // Shown on every screen when the settings cannot be stored: coins and best scores won now
    // would otherwise vanish at exit without a word.
    static constexpr const char* SETTINGS_NOT_KEPT_LABEL = "PROGRESS CANNOT BE SAVED THIS SESSION";
    // How often the start-up check of the reward controller is retried, 0.1 s apart.
    static constexpr int MAX_DAILY_REWARD_CHECKS = 10;

    // --- set in the scene (content/UiLayout)
    engine::GameObject* mainCanvas = nullptr;
    engine::GameObject* characterSelectionUI = nullptr;
    // The carousel of the character-selection screen: on while that screen is shown.
    CharacterScroller* characterScroller = nullptr;
    engine::GameObject* instruction = nullptr;
    engine::GameObject* header = nullptr;
    engine::GameObject* title = nullptr;
    engine::Text* score = nullptr;  // carries the "NewScore" animation
    engine::Text* bestScore = nullptr;
    engine::Text* coinText = nullptr;
    engine::GameObject* newBestScore = nullptr;
    engine::GameObject* playBtn = nullptr;
    engine::GameObject* characterSelectBtn = nullptr;
    engine::GameObject* menuButtons = nullptr;
    engine::GameObject* dailyRewardBtn = nullptr;  // carries the "activate"/"deactivate" looks
    engine::Text* dailyRewardBtnText = nullptr;
    engine::Text* limitTimeText = nullptr;
    engine::Text* settingsNotice = nullptr;  // may be absent from a layout
    engine::GameObject* rewardUI = nullptr;  // carries a RewardUIController
    engine::GameObject* settingsUI = nullptr;
    engine::GameObject* soundOnBtn = nullptr;
    engine::GameObject* soundOffBtn = nullptr;
    engine::GameObject* musicOnBtn = nullptr;
    engine::GameObject* musicOffBtn = nullptr;
    // Markers of the nearest vehicle that can be boarded; the street places and shows them.
    engine::GameObject* vehicleMark = nullptr;
    engine::GameObject* vehiclePreviewMark = nullptr;
    engine::GameObject* leaderboardBtn = nullptr;
    engine::GameObject* shareUI = nullptr;
    ShareUIController* shareUIController = nullptr;
    // The leaderboard display; it closes before any other panel on the back key.
    LeaderboardUIController* leaderboardUIController = nullptr;
    // Asks before anything that cannot be undone; drawn above every screen.
    ConfirmDialog* confirmDialog = nullptr;
    // The exit dialog's texts.
    AndroidBackButtonHandler* backButtonHandler = nullptr;
    // The pause card and its count-in; the controller sits on the screens' root.
    engine::GameObject* pauseUI = nullptr;
    engine::GameObject* pauseCountIn = nullptr;
    PauseUIController* pauseUIController = nullptr;
    // The ad network's card and clip, over every screen; it has the back key while it is up.
    AdScreenController* adScreen = nullptr;

    // --- taken at start-up
    engine::Animator* scoreAnimator = nullptr;
    engine::Animator* dailyRewardAnimator = nullptr;

    // Seconds left on the captured vehicle.
    float limitTime = 0.0f;
    // The how-to-play panel was opened by the start button; closing it starts play.
    bool isAutoDisplayingTutorial = false;
    // The countdown has still to switch the vehicle zombies on.
    bool isActiveVehicleZombie = false;
    // A start or game-over screen is up: the back key offers to quit.
    bool isPrepare = false;
    int checkDailyRewardControllerCount = 0;

    // --- the buttons
    void StartGame();
    void EndGame();
    void RestartGame();
    void ShowTutorial();
    void CloseTutorial();
    void ShowStartUI();
    void ShowGameUI();
    void ShowGameOverUI();
    void ShowSettingsUI();
    void HideSettingsUI();
    void ShowCharacterSelectionScene();
    void CloseCharacterSelectionScene();
    // A carousel button by its name (UnlockHumanButton, HandleConfirmButton, BackToMainScene,
    // UnlockVehicleButton); only while the carousel is on the screen.
    void OnCarousel(void (CharacterScroller::*button)());
    void WatchRewardedAd();
    // The ads wrapper, when a rewarded video closes: counts the day's reward, restarts the timer.
    void GrabDailyReward();
    // The ads wrapper, when a video grants its reward: the reward panel with `reward` coins.
    void ShowRewardUI(int reward);
    void HideRewardUI();
    void ShowShareUI();
    void HideShareUI();
    void ShowLeaderboardUI();
    void HideLeaderboardUI();
    // The share panel's format buttons.
    void SelectSharePreview(ShareUIController::ImageFormat format);
    void ToggleSound();
    void ToggleMusic();
    void RateApp();
    void OpenTwitterPage();
    void OpenFacebookPage();
    void ButtonClickSound();
    // The pause card: pause a run, resume it after a count-in, leave it for the start screen.
    void PauseGame();
    void ResumeGame();
    void QuitToTitle();
    // The ad screen's close and skip buttons.
    void CloseAd();
    void SkipAd();
    // The confirmation dialog's two buttons.
    void DialogConfirm();
    void DialogCancel();
    // The erase button: asks first, and erases only on the player's yes.
    void AskInitPrefs();
    // Erases every stored setting, and with it what the services hold of them in memory (coins,
    // best score, the daily reward's count, the sound switches), then builds the scene again as
    // a first start builds it, so the runner, the screens and the store agree at once.
    void BtnInitPrefs();

    // The captured vehicle's countdown. Declared with the screen's other members; the bodies
    // come with the vehicle boarding and contact rules, which are their only callers.
    void ActiveLimitTime(float time);
    void SetLimitTimeOff();
    void StopCalculatingLimitTime();

    // --- by name, for the layout's buttons and the `ui NAME` lines of an input script
    // The operations above that take no argument, and ShowRewardUI with the coins a rewarded
    // video grants (the reward controller's value, rounded down to a multiple of 5).
    static bool IsOperation(std::string_view name);
    static const std::vector<std::string_view>& OperationNames();
    // False, and nothing happens, for a name that is not an operation.
    bool RunOperation(std::string_view name);

    // "REWARD IN hh:mm:ss" for the time left; the hours wrap at a day, days are not shown.
    static std::string RewardLabel(DailyRewardController::TimeSpan timeLeft);
    // The names of the screen's elements that are visible now, in declaration order, and last
    // the open dialog's name.
    std::vector<std::string> VisibleElements() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void GameManager_GameStateChanged(::GameState newState, ::GameState oldState);
    // The back key (UIManagerBackKey.cpp): the panel on top closes first; then a run pauses or
    // resumes, and the start and game-over screens offer to quit.
    void OnBackKey();
    void OnPauseKey();
    // "Exit Game": Yes quits, No and the back key close it.
    void ShowExitDialog();
    void PauseOrResume(::GameState state);
    void OnScoreUpdated(int newScore);
    // The game-over sequence, 0.5 s after the run ends: an interstitial first when one may
    // show, then the capture, which ends by showing the game-over screen.
    void SetInterstitial();
    void CheckDailyRewardControllerDisable();
    void ShowDailyRewardBtn();
    void UpdateDailyRewardLabel();
    void UpdateSettingsNotice();
    bool HasDisplayedTutorial() const;
    void RememberDisplayedTutorial();
    void UpdateMuteButtons();
    void UpdateMusicButtons();
    // Start-up's layout: every screen element off but the canvas and the leaderboard button.
    void Reset();

    engine::Subscription _stateSubscription;
    engine::Subscription _scoreSubscription;

    // The vehicle countdown (UIManagerCountdown.cpp): one step at once, then one per physics step.
    engine::Routine CalculatingLimitTime();
    engine::RoutineHandle _limitTimeRoutine;
};
