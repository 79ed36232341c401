// An element shown only in some game states.
#include "ui/GameStateVisibility.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/GameManager.h"

// Switches its own object on or off by a list of game states, at Awake and then at each state
// change until OnDestroy; an empty list hides it in every state.
bool GameStateVisibility::ShowsIn(GameState state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

void GameStateVisibility::Awake() {
    const GameManager* manager = GameManager::Instance();
    // With no live manager to ask, Prepare decides.
    const GameState now =
        manager != nullptr && !manager->IsDestroyed() ? manager->GameState() : GameState::Prepare;
    gameObject()->SetActive(ShowsIn(now));
    _subscription = GameManager::GameStateChanged.Subscribe(
        [this](GameState state, GameState /*old*/) { gameObject()->SetActive(ShowsIn(state)); });
}

void GameStateVisibility::OnDestroy() {
    _subscription.Reset();
}
