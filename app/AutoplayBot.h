// A bot that plays as a person would: it presses the screen's buttons, and steers by watching
// where the player, the road and the dangers are on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/platform/InputSource.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace app {

class AutoplayBot : public engine::InputSource {
  public:
    explicit AutoplayBot(engine::World& world) : _world(world) {}

    void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;

    // The buttons it presses, first found first: close the leaderboard a new best opens, close
    // the how-to-play card, start, play again, and close an interstitial once its close button
    // shows.
    std::vector<std::string> buttonsToPress{
        "CloseLeaderboardBtn", "GotItBtn", "PlayBtn", "RetryBtn", "ResumeBtn", "AdCloseBtn"};
    int taps() const { return _taps; }

    // Pieces of the street a person can tell apart at a glance, in the scene's order.
    struct View {
        engine::GameObject* player = nullptr;
        std::vector<engine::GameObject*> dangers;  // zombies and wrecks
        std::vector<engine::GameObject*> vehicles;
        std::vector<engine::GameObject*> verticalRoad;
        std::vector<engine::GameObject*> horizontalRoad;
        std::vector<engine::Button*> buttons;
    };

  private:
    // Its waits are in game time, so a run plays the same at every frame rate.
    static constexpr double READ_SECONDS = 0.75;  // looking at a screen before pressing
    static constexpr double HOLD_SECONDS = 0.05;  // a finger on the button

    bool PressVisibleButton(double now, std::vector<engine::InputEvent>& out);

    // What is in the scene, gathered again only when the scene's tree has changed.
    const View& See();

    engine::World& _world;
    View _view;
    std::uint64_t _viewVersion = 0;
    bool _haveView = false;
    double _lastButtonTime = 0.0;
    double _releaseTime = 0.0;
    engine::Vector2 _pressAt{0.0f};
    bool _pressing = false;
    bool _havePrevious = false;
    engine::Vector3 _previousWorld{0.0f};
    float _previousLateralVelocity = 0.0f;
    float _sinceTap = 10.0f;
    int _taps = 0;
};

}  // namespace app
