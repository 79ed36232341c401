// The steering hint of an install's first runs.
#include "ui/SteeringHint.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"

const char* SteeringHint::ArrowFor(const PlayerController& player) {
    // The screen shows +x to the right and +z up; a rising lateral speed swings the runner to
    // the left of a vertical street and up a horizontal one.
    switch (player.streetMode) {
        case StreetMode::STREET_DOWN:
            return player.isLeftSpeed ? "\u2199" : "\u2198";
        case StreetMode::STREET_UP:
            return player.isLeftSpeed ? "\u2196" : "\u2197";
        case StreetMode::STREET_RIGHT:
            return player.isUpSpeed ? "\u2197" : "\u2198";
        case StreetMode::STREET_LEFT:
            return player.isUpSpeed ? "\u2196" : "\u2199";
        case StreetMode::NONE:
            break;
    }
    return "";
}

void SteeringHint::Awake() {
    Show(false);
    _stateSubscription = GameManager::GameStateChanged.Subscribe(
        [this](GameState now, GameState old) { GameManager_GameStateChanged(now, old); });
}

void SteeringHint::OnDestroy() {
    _stateSubscription.Reset();
}

void SteeringHint::GameManager_GameStateChanged(GameState newState, GameState oldState) {
    if (newState == GameState::Playing && oldState == GameState::Prepare) {
        const int runs = engine::PlayerPrefs::GetInt(HINT_RUNS_KEY, 0);
        if (runs >= HINT_RUNS) return;
        engine::PlayerPrefs::SetInt(HINT_RUNS_KEY, runs + 1);
        taps = 0;
        Show(true);
    } else if (newState != GameState::Playing && newState != GameState::PreGameOver) {
        Show(false);
    }
}

void SteeringHint::Update() {
    if (hint == nullptr || !hint->activeSelf()) return;
    const GameManager* manager = GameManager::Instance();
    const PlayerController* player = manager ? manager->playerController.get() : nullptr;
    if (player == nullptr) return;
    // Only a press the runner reads counts: one in a corner, where it does not steer, is lost.
    if (engine::Input::GetSteerDown() && player->streetMode != StreetMode::NONE &&
        ++taps >= TAPS_TO_HIDE) {
        Show(false);
        return;
    }
    if (arrow != nullptr) {
        if (const char* glyph = ArrowFor(*player); *glyph != '\0') arrow->text = glyph;
    }
}

void SteeringHint::Show(bool on) {
    if (hint != nullptr) hint->SetActive(on);
}
