// UIManager: the screen layouts (start, game, game over) and the panels laid over them.
#include <fmt/format.h>

#include <utility>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "ui/CharacterScroller.h"
#include "ui/ScoreManager.h"
#include "ui/ScreenshotSharer.h"
#include "ui/ShareUIController.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {

// Switches groups of UI objects on and off to move between the start, game and game-over layouts
// and the panels laid over them. Each layout sets just the objects it names, so anything else
// stays as an earlier call left it; Reset gives the base the layouts build on. Both overloads of
// Show skip a null reference. The game-over layout also reads the score, screenshot and game
// managers, and closing a tutorial that opened by itself starts the game.
void Show(engine::GameObject* object, bool visible) {
    if (object != nullptr) object->SetActive(visible);
}

void Show(engine::Text* text, bool visible) {
    if (text != nullptr) text->gameObject()->SetActive(visible);
}

}  // namespace

// The leaderboard button is switched on here and none of the layouts below touch it, so it stays
// up when they follow.
void UIManager::Reset() {
    Show(mainCanvas, true);
    Show(characterSelectionUI, false);
    if (characterScroller != nullptr) characterScroller->gameObject()->SetActive(false);
    Show(header, false);
    Show(title, false);
    Show(score, false);
    Show(newBestScore, false);
    Show(playBtn, false);
    Show(characterSelectBtn, false);
    Show(menuButtons, false);
    Show(dailyRewardBtn, false);
    Show(instruction, false);
    Show(leaderboardBtn, true);
    Show(settingsUI, false);
    Show(shareUI, false);
}

// The score and best-score labels are not set here, so they are hidden on the start screen only if
// Reset ran first.
void UIManager::ShowStartUI() {
    Show(header, true);
    Show(title, true);
    Show(playBtn, true);
    Show(characterSelectBtn, true);
    Show(menuButtons, true);
    Show(settingsUI, false);
    Show(shareUI, false);
    // The reward controller decides at its own start-up whether today's rewards are used up;
    // on the program's first start screen that may not have happened yet.
    if (GameManager::GameCount() == 0) {
        Invoke("CheckDailyRewardControllerDisable", 0.1f,
               [this] { CheckDailyRewardControllerDisable(); });
    }
}

// Leaves newBestScore, settingsUI and shareUI alone, so they must already be off when play begins.
void UIManager::ShowGameUI() {
    Show(header, true);
    Show(title, false);
    Show(score, true);
    Show(playBtn, false);
    Show(characterSelectBtn, false);
    Show(menuButtons, false);
    Show(dailyRewardBtn, false);
}

void UIManager::ShowGameOverUI() {
    Show(header, true);
    Show(title, false);
    Show(score, true);
    const ScoreManager* scores = ScoreManager::Instance();
    // Without a ScoreManager the label is switched off, not left as it was.
    Show(newBestScore, scores != nullptr && scores->HasNewHighScore());
    Show(playBtn, true);
    Show(characterSelectBtn, true);
    Show(menuButtons, true);
    ShowDailyRewardBtn();
    Show(settingsUI, false);
    ShowShareUI();
}

void UIManager::ShowShareUI() {
    const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    // Leaving here keeps shareUI in whatever state it had, because nothing has been set yet.
    if (sharer == nullptr || sharer->disableSharing) return;
    // The picture is handed over first: showing the panel loads it.
    if (shareUIController != nullptr) {
        shareUIController->SetImgTex(sharer->CapturedScreenshot());
        const GameManager* manager = GameManager::Instance();
        const PlayerController* player = manager ? manager->playerController : nullptr;
        // The cause is set on each showing, with NONE when there is no manager or player, so one
        // from an earlier run cannot linger.
        shareUIController->SetCause(player ? player->deathCause : DeathCause::NONE);
    }
    Show(shareUI, true);
}

void UIManager::HideShareUI() {
    Show(shareUI, false);
}

void UIManager::ShowTutorial() {
    Show(instruction, true);
    RememberDisplayedTutorial();
}

void UIManager::CloseTutorial() {
    Show(instruction, false);
    if (isAutoDisplayingTutorial) {
        // Cleared before the game starts, so closing a tutorial opened by hand later does not
        // start another one.
        isAutoDisplayingTutorial = false;
        StartGame();
    }
}

void UIManager::ShowSettingsUI() {
    Show(settingsUI, true);
    // The panel opens with its ninth row hidden and the two rows below it moved up into its place.
    engine::Transform* panel =
        settingsUI->transform()->childCount() > 0 ? settingsUI->transform()->GetChild(0) : nullptr;
    // The highest child index used below is 8, hence nine rows. With fewer, the panel is already
    // visible and just keeps its layout.
    if (panel == nullptr || panel->childCount() < 9) {
        engine::Debug::LogWarning(fmt::format(
            "UI: the settings panel has {} rows, 9 are needed; its rows stay where they are",
            panel ? panel->childCount() : 0));
        return;
    }
    panel->GetChild(8)->gameObject()->SetActive(false);
    // Pairs of child index and anchored height. The heights are assigned, not added, so opening
    // the panel again does not shift the rows further.
    const std::pair<int, float> moves[] = {{6, 360.0f}, {7, 210.0f}};
    for (const auto& [index, y] : moves) {
        if (auto* rect =
                panel->GetChild(index)->gameObject()->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = y;
    }
}

void UIManager::HideSettingsUI() {
    Show(settingsUI, false);
}

void UIManager::UpdateMuteButtons() {
    UA_CHECK(SoundManager::Instance(),
             "put a SoundManager in the scene: the sound switches show its state");
    // One flag drives both buttons, so exactly one of the pair is asked to show.
    const bool on = !SoundManager::Instance()->IsSoundOff();
    Show(soundOnBtn, on);
    Show(soundOffBtn, !on);
}

void UIManager::UpdateMusicButtons() {
    UA_CHECK(SoundManager::Instance(),
             "put a SoundManager in the scene: the sound switches show its state");
    const bool on = !SoundManager::Instance()->IsMusicOff();
    Show(musicOnBtn, on);
    Show(musicOffBtn, !on);
}

void UIManager::ShowCharacterSelectionScene() {
    Show(mainCanvas, false);
    Show(characterSelectionUI, true);
    // After the screen, so the carousel's first labels land on objects that are on.
    if (characterScroller != nullptr) characterScroller->gameObject()->SetActive(true);
}

void UIManager::CloseCharacterSelectionScene() {
    Show(mainCanvas, true);
    Show(characterSelectionUI, false);
    // The carousel has its own object and is switched separately from the selection screen.
    if (characterScroller != nullptr) characterScroller->gameObject()->SetActive(false);
}

// Takes the carousel method as a pointer to member, so different buttons can share this one guard
// against a missing or inactive carousel.
void UIManager::OnCarousel(void (CharacterScroller::*button)()) {
    if (characterScroller == nullptr || !characterScroller->isActiveAndEnabled()) {
        engine::Debug::LogWarning("UI: a carousel button was pressed with no carousel on screen");
        return;
    }
    (characterScroller->*button)();
}
