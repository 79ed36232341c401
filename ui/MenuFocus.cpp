// The focus navigator on in the menus and off during play.
#include "ui/MenuFocus.h"

#include "engine/Engine.h"
#include "engine/ui/FocusNavigator.h"
#include "game/GameManager.h"

namespace {

// Sets the focus navigator on or off to match the game state, at Awake and then at each state
// change until OnDestroy; without a navigator it does nothing.
void Apply(GameState state) {
    if (auto* focus = engine::Engine::Current().Service<engine::FocusNavigator>())
        focus->SetEnabled(MenuFocus::MenusTakeKeys(state));
}

}  // namespace

bool MenuFocus::MenusTakeKeys(GameState state) {
    return state != GameState::Playing && state != GameState::PreGameOver;
}

void MenuFocus::Awake() {
    if (auto* focus = engine::Engine::Current().Service<engine::FocusNavigator>()) focus->Reset();
    const GameManager* manager = GameManager::Instance();
    // With no live manager Prepare is assumed, for which MenusTakeKeys is true, so the navigator
    // starts enabled.
    Apply(manager != nullptr && !manager->IsDestroyed() ? manager->GameState()
                                                        : GameState::Prepare);
    _subscription = GameManager::GameStateChanged.Subscribe(
        [](GameState state, GameState /*old*/) { Apply(state); });
}

void MenuFocus::OnDestroy() {
    _subscription.Reset();
}
