// UIManager: the back key and the pause key, and the pause card's buttons.
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/GameManager.h"
#include "services/AndroidBackButtonHandler.h"
#include "ui/CharacterScroller.h"
#include "ui/ConfirmDialog.h"
#include "ui/LeaderboardUIController.h"
#include "ui/PauseUIController.h"
#include "ui/UIManager.h"

namespace {

bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

bool InRun(::GameState state) {
    return state == ::GameState::Playing || state == ::GameState::PreGameOver;
}

}  // namespace

void UIManager::OnBackKey() {
    // The panel on top goes first, in the order they stack: the how-to-play panel opens over
    // the settings, which open over the start, game-over and pause screens; the leaderboard
    // display opens over them all.
    if (leaderboardUIController != nullptr && leaderboardUIController->IsOpen()) {
        HideLeaderboardUI();
        return;
    }
    if (Shown(rewardUI)) {
        HideRewardUI();
        return;
    }
    if (Shown(instruction)) {
        CloseTutorial();
        return;
    }
    if (Shown(settingsUI)) {
        HideSettingsUI();
        return;
    }
    if (Shown(characterSelectionUI)) {
        // As the screen's BACK: the game scene is built again for the selected runner.
        if (characterScroller != nullptr && characterScroller->isActiveAndEnabled())
            characterScroller->BackToMainScene();
        else
            CloseCharacterSelectionScene();
        return;
    }
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    const ::GameState state = manager->GameState();
    if (InRun(state) || state == ::GameState::Paused) {
        PauseOrResume(state);
    } else if (isPrepare) {
        ShowExitDialog();
    }
}

void UIManager::ShowExitDialog() {
    UA_CHECK(confirmDialog && backButtonHandler,
             "put the confirmation dialog and the exit dialog's texts in the scene "
             "(content/UiLayout)");
    const AndroidBackButtonHandler& texts = *backButtonHandler;
    confirmDialog->Show({.name = "exitDialog",
                         .title = texts.title,
                         .message = texts.message,
                         .confirm = texts.yesButton,
                         .cancel = texts.noButton,
                         .onConfirm = [] { engine::Application::Quit(); }});
}

void UIManager::OnPauseKey() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    const ::GameState state = manager->GameState();
    // Over a dialog or the card's own panels the key does nothing: they close by the back key or
    // their buttons.
    if (confirmDialog != nullptr && confirmDialog->IsOpen()) return;
    if (state == ::GameState::Paused && (Shown(settingsUI) || Shown(instruction))) return;
    if (InRun(state) || state == ::GameState::Paused) PauseOrResume(state);
}

void UIManager::PauseOrResume(::GameState state) {
    // On the card the keys resume; during the count-in they bring the card back.
    const bool countingIn = pauseUIController != nullptr && pauseUIController->IsCountingIn();
    if (InRun(state) || countingIn) {
        PauseGame();
    } else {
        ResumeGame();
    }
}

void UIManager::PauseGame() {
    UA_CHECK(pauseUIController, "put a PauseUIController on the screens' root (content/UiLayout)");
    pauseUIController->Pause();
}

void UIManager::ResumeGame() {
    UA_CHECK(pauseUIController, "put a PauseUIController on the screens' root (content/UiLayout)");
    // Panels opened from the card close with it.
    HideSettingsUI();
    pauseUIController->Resume();
}

void UIManager::QuitToTitle() {
    GameManager* manager = GameManager::Instance();
    UA_CHECK(manager, "put a GameManager in the scene before the screens are used");
    manager->QuitToTitle();
}
