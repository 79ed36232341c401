// A bot that plays as a person would: it presses the screen's buttons, and steers by watching
// where the player, the road and the dangers are on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/platform/InputSource.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class AutoplayBot : public engine::InputSource {
  public:
    explicit AutoplayBot(engine::World& world) : _world(world) {}

    void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;

    // The buttons it presses, first found first: close the how-to-play card, start, play again,
    // and close an interstitial once its close button shows.
    std::vector<std::string> buttonsToPress{"GotItBtn", "PlayBtn", "RetryBtn", "ResumeBtn",
                                            "AdCloseBtn"};
    int taps() const { return _taps; }

  private:
    bool PressVisibleButton(std::uint64_t frame, std::vector<engine::InputEvent>& out);

    engine::World& _world;
    std::uint64_t _lastButtonFrame = 0;
    std::uint64_t _releaseFrame = 0;
    engine::Vector2 _pressAt{0.0f};
    bool _pressing = false;
    bool _havePrevious = false;
    engine::Vector3 _previousWorld{0.0f};
    float _previousLateralVelocity = 0.0f;
    float _sinceTap = 10.0f;
    int _taps = 0;
};

}  // namespace app
