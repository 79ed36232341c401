// The game state as the game manager announces it, for the player and camera that act on it.
#pragma once

#include <functional>

#include "common/GameTypes.h"
#include "engine/Event.h"

// Subscribes to GameManager::GameStateChanged. The live manager's state is the truth; without a
// manager (a player or camera tested on its own) the last announced state stands in for it, and
// before any announcement that is Prepare, the state every manager starts in.
class GameStateWatcher {
  public:
    using Handler = std::function<void(GameState newState, GameState oldState)>;

    GameStateWatcher() = default;
    // A copied component starts unsubscribed (a subscription is not copied): its own OnEnable
    // subscribes it.
    GameStateWatcher(const GameStateWatcher&) = default;
    GameStateWatcher& operator=(const GameStateWatcher&) = delete;

    // `onChange` runs for every change, after the change is recorded.
    void Watch(Handler onChange = {});
    void Stop();
    bool watching() const { return _subscription.active(); }

    GameState Current() const;

  private:
    GameState _announced = GameState::Prepare;
    engine::Subscription _subscription;
};
