// The game state as the game manager announces it.
#include "player/GameStateWatcher.h"

#include <utility>

#include "game/GameManager.h"

// Keeps one subscription at a time, as Watch drops the earlier one before it subscribes again.
void GameStateWatcher::Watch(Handler onChange) {
    Stop();
    _subscription = GameManager::GameStateChanged.Subscribe(
        [this, onChange = std::move(onChange)](GameState newState, GameState oldState) {
            // Recorded before the handler runs, so Current() called from inside it gives the new
            // state without a manager.
            _announced = newState;
            if (onChange) onChange(newState, oldState);
        });
}

void GameStateWatcher::Stop() {
    _subscription.Reset();
}

GameState GameStateWatcher::Current() const {
    if (const GameManager* manager = GameManager::Instance()) return manager->GameState();
    return _announced;
}
