// A bot that plays as a person would: it presses the screen's buttons, and steers by watching
// where the player, the road and the dangers are on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/BotPlanner.h"
#include "app/DriftPredictor.h"
#include "engine/Math.h"
#include "engine/platform/InputSource.h"

namespace engine {
class BoxCollider;
class Button;
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace app {

class AutoplayBot : public engine::InputSource {
  public:
    explicit AutoplayBot(engine::World& world);

    void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override;

    // The buttons it presses, first found first: close the leaderboard a new best opens, close
    // the how-to-play card, start, play again, and close an interstitial once its close button
    // shows.
    std::vector<std::string> buttonsToPress{
        "CloseLeaderboardBtn", "GotItBtn", "PlayBtn", "RetryBtn", "ResumeBtn", "AdCloseBtn"};
    int taps() const { return _taps; }

    // Pieces of the street a person can tell apart at a glance, in the scene's order, each by
    // the box it fills.
    struct View {
        engine::GameObject* player = nullptr;
        std::vector<engine::BoxCollider*> houses;      // houses, kerbs and the corners' blocks
        std::vector<engine::GameObject*> houseGroups;  // the piece each house stands on
        std::vector<engine::BoxCollider*> wrecks;
        std::vector<engine::BoxCollider*> zombies;
        std::vector<engine::BoxCollider*> vehicles;  // parked ones
        std::vector<engine::GameObject*> verticalRoad;
        std::vector<engine::GameObject*> horizontalRoad;
        std::vector<engine::Button*> buttons;
    };

  private:
    // Its waits are in game time, so a run plays the same at every frame rate.
    static constexpr double READ_SECONDS = 0.75;  // looking at a screen before pressing
    static constexpr double HOLD_SECONDS = 0.05;  // a finger on the button

    bool PressVisibleButton(double now, std::vector<engine::InputEvent>& out);
    // Which way the street runs, from how the view scrolls: the camera travels along it.
    void ReadStreetDirection(const engine::Vector3& camera);
    // The runner's contact box (the figure's, or the driven vehicle's) and whether it drives.
    bool RunnerBox(engine::Vector3& centre, engine::Vector3& extents, std::string& vehicleKind);
    // The street as the planner takes it: the road, and what stands on it within sight.
    void DescribeStreet(const View& v, const engine::Camera& camera, const engine::Vector3& runner,
                        const std::string& vehicleKind, double now);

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
    // The last frame as it was seen: the runner, the camera, and the frame's length.
    engine::GameObject* _seenPlayer = nullptr;
    bool _havePrevious = false;
    engine::Vector3 _previousWorld{0.0f};
    engine::Vector3 _previousCamera{0.0f};
    double _previousDt = 0.0;
    bool _vertical = true;
    float _forwardSign = -1.0f;  // a run begins down the screen
    // A new direction the camera travels in, and for how many frames in a row.
    static constexpr int DIRECTION_FRAMES = 3;
    bool _seenVertical = true;
    float _seenSign = -1.0f;
    int _directionFrames = 0;
    bool _haveRules = false;
    DriftPredictor _predictor;
    BotPlanner _planner;
    StreetView _street;
    // Where each zombie in sight was last frame, to tell a running one from one that stands.
    struct SeenZombie {
        const engine::BoxCollider* body;
        engine::Vector3 at;  // across the street (x) and along it (z)
        bool running;
    };
    double _zombieSeenAt = -1.0;
    std::vector<SeenZombie> _zombieSeen;
    std::vector<SeenZombie> _zombieNow;
    double _lastTapTime = -1.0;
    int _taps = 0;
};

}  // namespace app
