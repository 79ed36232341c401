// Lets the menus take the keyboard and gamepad, except while a run is in play and Space steers.
#pragma once

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"

// Switches the engine's focus navigator (when the platform has one) with the game state: on in
// the menus, the game-over screen and a paused run; off in Playing and PreGameOver. Each scene
// load starts it afresh, as the buttons it remembered are gone with the old scene.
class MenuFocus : public engine::ComponentOf<MenuFocus> {
  public:
    static bool MenusTakeKeys(GameState state);

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Subscription _subscription;
};
