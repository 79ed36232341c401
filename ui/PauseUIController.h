// The pause card over a stopped run, and the count-in that leads back into play.
#pragma once

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Lives on the screens' root, so it hears the focus and the count-in's frames while the card
// itself is hidden. The card follows the game state: it shows when the run pauses and goes
// with any other state, whoever changed it (END RUN, a restart, the return to the title).
class PauseUIController : public engine::ComponentOf<PauseUIController> {
  public:
    // The count-in shows COUNT_IN_FROM, ..., 1, each for countInStep seconds of frame time
    // (game time stands still until it ends).
    static constexpr int COUNT_IN_FROM = 3;

    // --- set in the scene (content/UiLayout)
    engine::GameObject* pauseCard = nullptr;
    engine::GameObject* countIn = nullptr;
    engine::Text* countInText = nullptr;
    float countInStep = 0.6f;

    // Pauses the run; during a count-in, brings the card back instead.
    void Pause();
    // From the card: the count-in begins, and play goes on when it ends.
    void Resume();
    bool IsCardShown() const;
    bool IsCountingIn() const { return _countingIn; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // A window that loses the keyboard, or goes to the task bar, pauses the run.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

  private:
    void GameManager_GameStateChanged(GameState newState);
    void ShowCard(bool shown);
    void StopCountIn();

    engine::Subscription _stateSubscription;
    bool _countingIn = false;
    float _countInLeft = 0.0f;
};
