// The pause card and the count-in back into the run.
#include "ui/PauseUIController.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

// Runs the pause card and the count-in as two faces of the Paused state. Pause asks the manager to
// pause, and the state change it raises shows the card; Resume swaps the card for the count-in,
// and Update calls ResumeGame when that runs out. The game stays Paused throughout the count-in.
void PauseUIController::Awake() {
    _stateSubscription = GameManager::GameStateChanged.Subscribe(
        [this](GameState now, GameState /*old*/) { GameManager_GameStateChanged(now); });
    ShowCard(false);
    StopCountIn();
}

void PauseUIController::OnDestroy() {
    _stateSubscription.Reset();
}

void PauseUIController::GameManager_GameStateChanged(GameState newState) {
    if (newState == GameState::Paused) {
        ShowCard(true);
        return;
    }
    ShowCard(false);
    // Leaving Paused by another way must end the count-in too, or Update would still call
    // ResumeGame when it ran out.
    StopCountIn();
}

void PauseUIController::Pause() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    if (manager->GameState() == GameState::Paused) {
        // The card comes back over a count-in; the game stays where it stopped.
        if (_countingIn) {
            StopCountIn();
            ShowCard(true);
        }
        return;
    }
    manager->PauseGame();
}

void PauseUIController::Resume() {
    const GameManager* manager = GameManager::Instance();
    // The _countingIn test keeps a second call from starting the count again.
    if (manager == nullptr || manager->GameState() != GameState::Paused || _countingIn) return;
    ShowCard(false);
    _countingIn = true;
    _countInLeft = static_cast<float>(COUNT_IN_FROM) * countInStep;
    if (countIn != nullptr) countIn->SetActive(true);
    if (countInText != nullptr) countInText->text = std::to_string(COUNT_IN_FROM);
}

bool PauseUIController::IsCardShown() const {
    return pauseCard != nullptr && pauseCard->activeSelf();
}

void PauseUIController::Update() {
    if (!_countingIn) return;
    _countInLeft -= engine::Time::unscaledDeltaTime();
    if (_countInLeft > 0.0f) {
        // Rounding up holds each number for a full step: at 0.6 s a step, 1.3 s left shows 3 and
        // 1.1 s left shows 2.
        const int shown = static_cast<int>(std::ceil(_countInLeft / countInStep));
        if (countInText != nullptr) countInText->text = std::to_string(shown);
        return;
    }
    // Cleared before resuming, so the next Update does not resume again.
    StopCountIn();
    if (GameManager* manager = GameManager::Instance()) manager->ResumeGame();
}

void PauseUIController::OnApplicationFocus(bool focused) {
    if (!focused) Pause();
}

void PauseUIController::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

void PauseUIController::ShowCard(bool shown) {
    if (pauseCard != nullptr) pauseCard->SetActive(shown);
}

void PauseUIController::StopCountIn() {
    _countingIn = false;
    _countInLeft = 0.0f;
    if (countIn != nullptr) countIn->SetActive(false);
}
