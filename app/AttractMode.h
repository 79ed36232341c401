// The title screen's attract mode: after a while without input the bot plays a run behind
// "TAP TO PLAY", and the first input brings the title back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/platform/InputSource.h"

namespace engine {
class Engine;
class GameObject;
class InputSystem;
class SettingsStore;
}  // namespace engine
namespace analytics {
class AnalyticsPlatform;
}

namespace app {

class AutoplayBot;

// Added to the input system after every other source, it sees the frame's events before the game
// does. On the title screen it counts the time without any; once that reaches `idleSeconds` the
// bot starts a run. During that run the player's input is held back (it neither steers nor
// presses a button): the first press or key returns to the title at once, and so does the run's
// end. The run plays against a copy of the stored settings and without analytics, so coins, the
// best score, the run counter and everything stored are as they were before it.
class AttractMode : public engine::InputSource {
  public:
    static constexpr double IDLE_SECONDS = 20.0;
    // The overlay in the scene's screens, shown while the bot plays.
    static constexpr const char* OVERLAY_NAME = "AttractUI";

    AttractMode(engine::Engine& engine, engine::InputSystem& input, engine::SettingsStore& store);
    ~AttractMode() override;
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    double idleSeconds = IDLE_SECONDS;  // 0: never
    // Told when the bot starts playing (true) and when the title is back (false).
    std::function<void(bool playing)> changed;

    void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;

    // From the bot's start until the title is back (the reload at the end of the frame in which
    // the player came back or the run ended).
    bool playing() const { return _throwaway != nullptr; }
    double idle() const { return _idle; }

  private:
    bool OnTitle() const;
    void Begin();
    // Asks for the title; the reload at the end of the frame takes the run with it.
    void End();
    // Once the run's scene is gone: the store, analytics and counters as they were before it.
    void Restore();

    engine::Engine& _engine;
    engine::InputSystem& _input;
    engine::SettingsStore& _store;
    std::unique_ptr<engine::SettingsStore> _throwaway;
    std::unique_ptr<AutoplayBot> _bot;
    analytics::AnalyticsPlatform* _analytics = nullptr;  // put aside while the bot plays
    engine::GameObject* _overlay = nullptr;
    int _gameCount = 0;
    double _idle = 0.0;
    double _lastTime = 0.0;
    bool _returning = false;
    engine::Subscription _unloaded;
};

}  // namespace app
