// The first runs of an install show how to steer: "TAP to change direction" with an arrow along
// the runner's drift, until the player has tapped a few times.
#pragma once

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PlayerController;

// Nothing of the run changes: the run still starts at once and the hint only watches. A run
// counts when it starts, so a player who leaves a run early has still been shown it.
class SteeringHint : public engine::ComponentOf<SteeringHint> {
  public:
    // Stored int: how many runs of this install have started with the hint.
    static constexpr const char* HINT_RUNS_KEY = "SteeringHintRuns";
    static constexpr int HINT_RUNS = 3;
    static constexpr int TAPS_TO_HIDE = 3;

    // --- set in the scene (content/UiLayout)
    engine::GameObject* hint = nullptr;
    engine::Text* arrow = nullptr;

    int taps = 0;

    // The arrow for the diagonal the runner drifts towards on its street, or "" in a corner,
    // where it does not steer itself.
    static const char* ArrowFor(const PlayerController& player);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void GameManager_GameStateChanged(GameState newState, GameState oldState);
    void Show(bool on);

    engine::Subscription _stateSubscription;
};
