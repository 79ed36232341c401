// UIManager: lifecycle, reactions to the game state and the score, per-frame texts, the buttons.
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/Animator.h"
#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "services/GoogleAds.h"
#include "services/GoogleService.h"
#include "ui/AdScreenController.h"
#include "ui/CharacterScroller.h"
#include "ui/CoinManager.h"
#include "ui/ConfirmDialog.h"
#include "ui/DailyRewardController.h"
#include "ui/LeaderboardUIController.h"
#include "ui/ScoreManager.h"
#include "ui/ScreenshotSharer.h"
#include "ui/ShareUIController.h"
#include "ui/SoundManager.h"
#include "ui/Utilities.h"

namespace {

// Looked up again on each call, so no pointer to the GameManager is kept here. The check comes
// before the dereference, which lets StartGame, EndGame and RestartGame use the reference without
// a null test of their own.
GameManager& Manager() {
    GameManager* manager = GameManager::Instance();
    UA_CHECK(manager, "put a GameManager in the scene before the screens are used");
    return *manager;
}

// The same lookup for the SoundManager. ToggleSound, ToggleMusic and BtnInitPrefs go through it,
// so a scene without one is reported at the first use of a sound switch.
SoundManager& Sounds() {
    SoundManager* sounds = SoundManager::Instance();
    UA_CHECK(sounds, "put a SoundManager in the scene before the screens are used");
    return *sounds;
}

using Operation = void (*)(UIManager&);

// The operations a button or a script line may call. ShowRewardUI is called by the ads wrapper
// with the coins of a rewarded video, so by name it grants what a video would.
const std::vector<std::pair<std::string_view, Operation>>& OperationTable() {
    // Built on the first call and kept until the program ends. The lambdas capture nothing, so
    // each converts to a plain function pointer and gets its UIManager as an argument; the table
    // therefore holds no pointer to a screen that a scene load replaces. The row order is also the
    // order of OperationNames.
    static const std::vector<std::pair<std::string_view, Operation>> table = {
        {"StartGame", [](UIManager& ui) { ui.StartGame(); }},
        {"EndGame", [](UIManager& ui) { ui.EndGame(); }},
        {"RestartGame", [](UIManager& ui) { ui.RestartGame(); }},
        {"ShowTutorial", [](UIManager& ui) { ui.ShowTutorial(); }},
        {"CloseTutorial", [](UIManager& ui) { ui.CloseTutorial(); }},
        {"ShowStartUI", [](UIManager& ui) { ui.ShowStartUI(); }},
        {"ShowGameUI", [](UIManager& ui) { ui.ShowGameUI(); }},
        {"ShowGameOverUI", [](UIManager& ui) { ui.ShowGameOverUI(); }},
        {"ShowSettingsUI", [](UIManager& ui) { ui.ShowSettingsUI(); }},
        {"HideSettingsUI", [](UIManager& ui) { ui.HideSettingsUI(); }},
        {"ShowCharacterSelectionScene", [](UIManager& ui) { ui.ShowCharacterSelectionScene(); }},
        {"CloseCharacterSelectionScene", [](UIManager& ui) { ui.CloseCharacterSelectionScene(); }},
        // The carousel's buttons.
        {"UnlockHumanButton",
         [](UIManager& ui) { ui.OnCarousel(&CharacterScroller::UnlockHumanButton); }},
        {"HandleConfirmButton",
         [](UIManager& ui) { ui.OnCarousel(&CharacterScroller::HandleConfirmButton); }},
        {"BackToMainScene",
         [](UIManager& ui) { ui.OnCarousel(&CharacterScroller::BackToMainScene); }},
        {"UnlockVehicleButton",
         [](UIManager& ui) { ui.OnCarousel(&CharacterScroller::UnlockVehicleButton); }},
        {"WatchRewardedAd", [](UIManager& ui) { ui.WatchRewardedAd(); }},
        {"GrabDailyReward", [](UIManager& ui) { ui.GrabDailyReward(); }},
        {"ShowRewardUI",
         [](UIManager& ui) {
             const DailyRewardController* reward = DailyRewardController::Instance();
             // Whole-number division drops the remainder before multiplying back: 47 / 5 * 5 gives
             // 45, and 4 gives 0. Without a controller the panel is opened with 0 coins.
             ui.ShowRewardUI(reward ? reward->rewardValue / 5 * 5 : 0);
         }},
        {"HideRewardUI", [](UIManager& ui) { ui.HideRewardUI(); }},
        {"ShowShareUI", [](UIManager& ui) { ui.ShowShareUI(); }},
        {"HideShareUI", [](UIManager& ui) { ui.HideShareUI(); }},
        {"ShowLeaderboardUI", [](UIManager& ui) { ui.ShowLeaderboardUI(); }},
        {"HideLeaderboardUI", [](UIManager& ui) { ui.HideLeaderboardUI(); }},
        {"SelectGifPreview",
         [](UIManager& ui) { ui.SelectSharePreview(ShareUIController::ImageFormat::GIF); }},
        {"SelectPngPreview",
         [](UIManager& ui) { ui.SelectSharePreview(ShareUIController::ImageFormat::PNG); }},
        {"SharePreview",
         [](UIManager& ui) {
             if (ui.shareUIController != nullptr) ui.shareUIController->Share();
         }},
        {"ToggleSound", [](UIManager& ui) { ui.ToggleSound(); }},
        {"ToggleMusic", [](UIManager& ui) { ui.ToggleMusic(); }},
        {"RateApp", [](UIManager& ui) { ui.RateApp(); }},
        {"OpenTwitterPage", [](UIManager& ui) { ui.OpenTwitterPage(); }},
        {"OpenFacebookPage", [](UIManager& ui) { ui.OpenFacebookPage(); }},
        {"ButtonClickSound", [](UIManager& ui) { ui.ButtonClickSound(); }},
        {"DialogConfirm", [](UIManager& ui) { ui.DialogConfirm(); }},
        {"DialogCancel", [](UIManager& ui) { ui.DialogCancel(); }},
        {"AskInitPrefs", [](UIManager& ui) { ui.AskInitPrefs(); }},
        {"BtnInitPrefs", [](UIManager& ui) { ui.BtnInitPrefs(); }},
        {"PauseGame", [](UIManager& ui) { ui.PauseGame(); }},
        {"ResumeGame", [](UIManager& ui) { ui.ResumeGame(); }},
        {"QuitToTitle", [](UIManager& ui) { ui.QuitToTitle(); }},
        {"CloseAd", [](UIManager& ui) { ui.CloseAd(); }},
        {"SkipAd", [](UIManager& ui) { ui.SkipAd(); }},
    };
    return table;
}

}  // namespace

// --- lifecycle

void UIManager::OnEnable() {
    // The events belong to the classes, not to a scene object, while the handler captures this.
    // The returned subscription is kept in a member so that OnDisable can end it.
    _stateSubscription = GameManager::GameStateChanged.Subscribe(
        [this](::GameState now, ::GameState old) { GameManager_GameStateChanged(now, old); });
    _scoreSubscription =
        ScoreManager::ScoreUpdated.Subscribe([this](int newScore) { OnScoreUpdated(newScore); });
}

void UIManager::OnDisable() {
    // Without these resets, a state or score change raised after this UIManager has gone with its
    // scene would still call into it.
    _stateSubscription.Reset();
    _scoreSubscription.Reset();
}

void UIManager::Start() {
    // Checked once here because later code, such as Update and the dialog buttons, uses these
    // pointers without testing them. shareUIController, adScreen and settingsNotice are not in the
    // list; this code tests them for null at each use, so a new use must do the same.
    UA_CHECK(mainCanvas && characterSelectionUI && instruction && header && title && score &&
                 bestScore && coinText && newBestScore && playBtn && characterSelectBtn &&
                 menuButtons && dailyRewardBtn && dailyRewardBtnText && rewardUI && settingsUI &&
                 soundOnBtn && soundOffBtn && musicOnBtn && musicOffBtn && leaderboardBtn &&
                 shareUI && confirmDialog,
             "set every screen element of the UIManager (content/UiLayout does)");
    // A missing animator is no error: OnScoreUpdated and UpdateDailyRewardLabel test for null and
    // then just skip the animation.
    scoreAnimator = score->GetComponent<engine::Animator>();
    dailyRewardAnimator = dailyRewardBtn->GetComponent<engine::Animator>();
    // Reset has to come first: it clears the layout, and ShowStartUI then builds the start screen
    // on it. The other way round, the start screen would be switched off again.
    Reset();
    ShowStartUI();
    isPrepare = true;
    // Switched off before the first look, because UpdateSettingsNotice returns early for a notice
    // that is already on. One left active in the layout would otherwise show whatever text it was
    // given there.
    if (settingsNotice != nullptr) settingsNotice->gameObject()->SetActive(false);
    UpdateSettingsNotice();
}

// The store can stop keeping writes in the middle of a run (the disk fills up), so the notice
// is looked at every frame; it stays up for the rest of the program once shown.
void UIManager::UpdateSettingsNotice() {
    // This reads the notice's own switch and not its parents', so once it is on, the store is not
    // asked again even while the notice sits under a hidden parent.
    if (settingsNotice == nullptr || settingsNotice->gameObject()->activeSelf()) return;
    if (engine::PlayerPrefs::KeepsWrites()) return;
    settingsNotice->text = SETTINGS_NOT_KEPT_LABEL;
    settingsNotice->gameObject()->SetActive(true);
}

// --- the game state and the score

void UIManager::GameManager_GameStateChanged(::GameState newState, ::GameState oldState) {
    // Only the two states that change the screen from here are handled; the others, Paused among
    // them, fall through to default and leave the screen and isPrepare as they are.
    switch (newState) {
        case ::GameState::GameOver:
            // Set at once, not after the delay, so the back key already offers to quit during the
            // half second before SetInterstitial runs.
            isPrepare = true;
            Invoke("SetInterstitial", 0.5f, [this] { SetInterstitial(); });
            break;
        case ::GameState::Playing:
            // Coming back from a pause continues the run the screen already shows.
            if (oldState == ::GameState::Paused) break;
            ShowGameUI();
            // OnBackKey tests the run and pause states first, so this flag decides only in the
            // remaining ones. Clearing it when a run begins ties the exit dialog to the start and
            // game-over screens.
            isPrepare = false;
            break;
        default:
            break;
    }
}

// The score is not needed here, since Update copies it from the ScoreManager each frame. The event
// serves only to play the animation at the moment of the change.
void UIManager::OnScoreUpdated(int /*newScore*/) {
    if (scoreAnimator != nullptr) scoreAnimator->Play("NewScore");
}

void UIManager::SetInterstitial() {
    GoogleAds* ads = GoogleAds::Instance();
    // A scene without GoogleAds counts as having no ad to show and goes on to the capture. When an
    // ad may show, the method returns early, so the capture is not started underneath it.
    if (ads != nullptr && ads->isCanFrontAds()) {
        ads->SetInterstitial();
        return;
    }
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    UA_CHECK(sharer, "put a ScreenshotSharer in the scene: the game over captures a screenshot");
    // The routine is started on the sharer and not on this component, so it is the sharer that
    // runs it.
    sharer->StartRoutine(sharer->CRCaptureScreenshot());
}

// --- each frame

void UIManager::Update() {
    // The texts are polled, not pushed: whatever changes the scores or the coins, the erase in
    // BtnInitPrefs included, needs no call to the screens, because the next frame shows the new
    // values.
    const ScoreManager* scores = ScoreManager::Instance();
    UA_CHECK(scores, "put a ScoreManager in the scene: the screens show its scores");
    score->text = std::to_string(scores->Score());
    bestScore->text = std::to_string(scores->HighScore());
    UA_CHECK(CoinManager::Instance, "put a CoinManager in the scene: the screens show its coins");
    coinText->text = std::to_string(CoinManager::Instance->Coins());
    UpdateDailyRewardLabel();
    UpdateSettingsNotice();
    // ToggleSound and ToggleMusic change only the SoundManager; the on and off buttons follow
    // through this poll. It is skipped while the settings panel or a parent of it is hidden.
    if (settingsUI->activeInHierarchy()) {
        UpdateMuteButtons();
        UpdateMusicButtons();
    }
    // An ad on the screen or an open dialog answers the back key itself.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (adScreen != nullptr && adScreen->IsShowing()) {
            adScreen->OnBackKey();
        } else if (!confirmDialog->OwnsBackKey()) {
            OnBackKey();
        }
    } else if (engine::Input::GetKeyDown(engine::KeyCode::Pause)) {
        OnPauseKey();
    }
}

// In a layout without an ad screen this and SkipAd do nothing.
void UIManager::CloseAd() {
    if (adScreen != nullptr) adScreen->Close();
}

void UIManager::SkipAd() {
    if (adScreen != nullptr) adScreen->Skip();
}

// --- start button and how-to-play panel

void UIManager::StartGame() {
    GameManager& manager = Manager();
    // Only Prepare and GameOver react, so a second press once play has begun does nothing.
    switch (manager.GameState()) {
        case ::GameState::Prepare:
            if (HasDisplayedTutorial()) {
                manager.StartGame();
            } else {
                // The first start of an install opens the panel; closing it starts play.
                ShowGameUI();
                // The manager is not told to start yet, so the state stays Prepare while the panel
                // is open. The flag set next tells CloseTutorial that closing this panel must
                // start play, unlike one the player opened from a button.
                ShowTutorial();
                isAutoDisplayingTutorial = true;
            }
            break;
        case ::GameState::GameOver:
            manager.RestartGame(0.2f);
            break;
        default:
            break;
    }
}

void UIManager::EndGame() {
    Manager().GameOver();
}

// Unlike StartGame, this does not look at the state first, so it asks for a restart in the middle
// of a run too.
void UIManager::RestartGame() {
    Manager().RestartGame(0.2f);
}

// A key that was never stored reads as 0, so a new install, or one just erased by BtnInitPrefs,
// counts as not having seen the panel.
bool UIManager::HasDisplayedTutorial() const {
    return engine::PlayerPrefs::GetInt(TUTORIAL_AUTO_DISPLAY_PPK, 0) == 1;
}

void UIManager::RememberDisplayedTutorial() {
    engine::PlayerPrefs::SetInt(TUTORIAL_AUTO_DISPLAY_PPK, 1);
}

// --- the other buttons

void UIManager::ShowLeaderboardUI() {
    // Opening goes through the GoogleService, while HideLeaderboardUI closes the display's own
    // controller and does nothing if the layout has none.
    GoogleService* google = GoogleService::Instance();
    UA_CHECK(google, "put a GoogleService in the scene: the leaderboard button opens it");
    google->doLeaderboardShow();
}

void UIManager::SelectSharePreview(ShareUIController::ImageFormat format) {
    // A format button switches only to its own format; pressing the selected one keeps it.
    if (shareUIController != nullptr && shareUIController->ImageType() != format) {
        // SwitchFormat takes no target. With GIF selected, calling it for the GIF button would
        // move the preview away from GIF, hence the comparison above.
        shareUIController->SwitchFormat();
    }
}

void UIManager::HideLeaderboardUI() {
    if (leaderboardUIController != nullptr) leaderboardUIController->Close();
}

void UIManager::ToggleSound() {
    Sounds().ToggleSound();
}

void UIManager::ToggleMusic() {
    Sounds().ToggleMusic();
}

void UIManager::RateApp() {
    Utilities::RateApp();
}

void UIManager::OpenTwitterPage() {
    Utilities::OpenTwitterPage();
}

void UIManager::OpenFacebookPage() {
    Utilities::OpenFacebookPage();
}

void UIManager::ButtonClickSound() {
    Utilities::ButtonClickSound();
}

void UIManager::DialogConfirm() {
    confirmDialog->Confirm();
}

void UIManager::DialogCancel() {
    confirmDialog->Cancel();
}

void UIManager::AskInitPrefs() {
    // Nothing is erased by this call; BtnInitPrefs, which asks no question itself, runs from
    // onConfirm. The lambda holds a bare this, so the dialog must not be confirmed after this
    // UIManager is gone.
    confirmDialog->Show({.name = "eraseDialog",
                         .title = "ERASE ALL DATA?",
                         .message = "Your coins, best score, runners and settings will be lost. "
                                    "This cannot be undone.",
                         .confirm = "ERASE",
                         .cancel = "CANCEL",
                         .onConfirm = [this] { BtnInitPrefs(); }});
}

void UIManager::BtnInitPrefs() {
    // The switches go back on the way the player's buttons turn them on, so the music resumes
    // and the sources unmute; the erase below then takes their stored values away too.
    SoundManager& sounds = Sounds();
    // The toggles flip whatever is set, so each is called only when its switch is off; without the
    // test, music that is playing would be turned off.
    if (sounds.IsMusicOff()) sounds.ToggleMusic();
    if (sounds.IsSoundOff()) sounds.ToggleSound();

    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();

    // The services outlive scene loads and hold what they read at start-up: each reads the
    // empty store again, or the old balance would be written back by the next coin.
    ScoreManager* scores = ScoreManager::Instance();
    UA_CHECK(scores, "put a ScoreManager in the scene: erasing resets its best score");
    // This must stay after DeleteAll: run earlier, it would read the old best score from the store
    // again.
    scores->Reset();
    UA_CHECK(CoinManager::Instance, "put a CoinManager in the scene: erasing resets its coins");
    CoinManager::Instance->Reset();
    // The day's count of rewards went with the store.
    if (DailyRewardController* reward = DailyRewardController::Instance()) reward->disable = false;

    // The runner, its street and the carousel were built for a selection that is gone.
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    // Loading the active scene by its own name rebuilds it, this UIManager included. It stays the
    // last step so that nothing here touches the screens once they are being replaced.
    scenes.LoadScene(scenes.activeSceneName());
}

// --- by name

bool UIManager::IsOperation(std::string_view name) {
    // The comparison is exact, including case. Being static, the test lets a name be checked
    // before any UIManager exists.
    for (const auto& [known, call] : OperationTable()) {
        if (known == name) return true;
    }
    return false;
}

const std::vector<std::string_view>& UIManager::OperationNames() {
    // Filled once by a lambda that is called on the spot. The views point at string literals in
    // the table, so they stay valid for the whole program.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : OperationTable()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

bool UIManager::RunOperation(std::string_view name) {
    for (const auto& [known, call] : OperationTable()) {
        if (known == name) {
            // The true returned below means only that the name was known, not that anything
            // changed: StartGame during a run returns true and has no effect.
            call(*this);
            return true;
        }
    }
    return false;
}

std::vector<std::string> UIManager::VisibleElements() const {
    // Collected anew on each call from the current pointers; an element missing from the layout is
    // a null entry and is skipped below. An element is reported only if it has a row here:
    // bestScore and coinText, for example, have none.
    const std::pair<const char*, const engine::GameObject*> elements[] = {
        {"mainCanvas", mainCanvas},
        {"characterSelectionUI", characterSelectionUI},
        {"instruction", instruction},
        {"header", header},
        {"title", title},
        {"score", score ? score->gameObject() : nullptr},
        {"newBestScore", newBestScore},
        {"playBtn", playBtn},
        {"characterSelectBtn", characterSelectBtn},
        {"menuButtons", menuButtons},
        {"dailyRewardBtn", dailyRewardBtn},
        {"limitTimeText", limitTimeText ? limitTimeText->gameObject() : nullptr},
        {"rewardUI", rewardUI},
        {"settingsUI", settingsUI},
        {"soundOnBtn", soundOnBtn},
        {"soundOffBtn", soundOffBtn},
        {"musicOnBtn", musicOnBtn},
        {"musicOffBtn", musicOffBtn},
        {"vehicleMark", vehicleMark},
        {"vehiclePreviewMark", vehiclePreviewMark},
        {"leaderboardBtn", leaderboardBtn},
        {"shareUI", shareUI},
        {"leaderboardUI", leaderboardUIController ? leaderboardUIController->panel.get() : nullptr},
        {"pauseUI", pauseUI},
        {"pauseCountIn", pauseCountIn},
        {"adScreen", adScreen ? adScreen->screen : nullptr},
        {"settingsNotice", settingsNotice ? settingsNotice->gameObject() : nullptr},
    };
    std::vector<std::string> visible;
    for (const auto& [name, object] : elements) {
        // Visible means that its parents are on as well: an element switched on under a hidden
        // parent is left out.
        if (object != nullptr && object->activeInHierarchy()) visible.emplace_back(name);
    }
    if (confirmDialog != nullptr && confirmDialog->IsOpen())
        visible.emplace_back(confirmDialog->name());
    return visible;
}
