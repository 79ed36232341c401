// Shows a UI element only in some game states, such as a button that belongs to play alone.
#pragma once

#include <vector>

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"

// Follows the game manager's state changes from its creation to its destruction, so it keeps
// working while its own object is hidden. A new scene begins in Prepare.
class GameStateVisibility : public engine::ComponentOf<GameStateVisibility> {
  public:
    std::vector<GameState> states;

    bool ShowsIn(GameState state) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Subscription _subscription;
};
