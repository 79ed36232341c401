// A bot that plays as a person would.
#include "app/AutoplayBot.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

using View = AutoplayBot::View;

void Look(engine::GameObject* o, View& v) {
    if (!o->activeInHierarchy() || o->IsDestroyed()) return;
    const std::string& tag = o->tag;
    if (tag == "Player" && !v.player)
        v.player = o;
    else if (tag == "Zombie" || tag == "Obstacle")
        v.dangers.push_back(o);  // not the houses: the road's centre keeps clear of them
    else if (tag == "Vehicle")
        v.vehicles.push_back(o);
    else if (tag == "VerticalLand")
        v.verticalRoad.push_back(o);
    else if (tag == "HorizontalLand")
        v.horizontalRoad.push_back(o);
    if (auto* b = o->GetComponent<engine::Button>()) v.buttons.push_back(b);
    for (const auto& child : o->children()) Look(child.get(), v);
}

bool OnScreen(const engine::Vector3& vp) {
    return vp.z > 0 && vp.x > -0.1f && vp.x < 1.1f && vp.y > -0.1f && vp.y < 1.1f;
}

// Where the road's centre line runs across a tile, from what the tile shows.
constexpr float VERTICAL_ROAD_CENTRE_X = 1.0f;     // relative to a vertical tile
constexpr float HORIZONTAL_ROAD_CENTRE_Z = -4.8f;  // relative to a horizontal tile

// The road centre line nearest the player, across the street.
bool RoadCentre(const View& v, const engine::Vector3& p, bool vertical, float& centre) {
    const auto& tiles = vertical ? v.verticalRoad : v.horizontalRoad;
    float best = 1e9f;
    for (engine::GameObject* t : tiles) {
        const engine::Vector3 tp = t->transform()->position();
        const float d = vertical ? std::fabs(tp.z - p.z) : std::fabs(tp.x - p.x);
        if (d < best) {
            best = d;
            centre = vertical ? tp.x + VERTICAL_ROAD_CENTRE_X : tp.z + HORIZONTAL_ROAD_CENTRE_Z;
        }
    }
    return best < 60.0f;
}

// The sideways offset of the nearest danger in the player's path; 0 when the path is clear.
float DangerAhead(const View& v, const engine::Vector3& p, bool vertical, float forwardSign) {
    float nearest = 1e9f;
    float offset = 0.0f;
    for (engine::GameObject* d : v.dangers) {
        const engine::Vector3 dp = d->transform()->position();
        const float ahead = (vertical ? dp.z - p.z : dp.x - p.x) * forwardSign;
        const float side = vertical ? dp.x - p.x : dp.z - p.z;
        if (ahead > -1.0f && ahead < 22.0f && std::fabs(side) < 6.0f && ahead < nearest) {
            nearest = ahead;
            offset = side;
        }
    }
    return nearest < 1e8f ? (offset == 0.0f ? 0.01f : offset) : 0.0f;
}

}  // namespace

const View& AutoplayBot::See() {
    if (_haveView && _viewVersion == _world.hierarchyVersion()) return _view;
    _view.player = nullptr;
    _view.dangers.clear();
    _view.vehicles.clear();
    _view.verticalRoad.clear();
    _view.horizontalRoad.clear();
    _view.buttons.clear();
    for (const auto& root : _world.roots()) Look(root.get(), _view);
    _viewVersion = _world.hierarchyVersion();
    _haveView = true;
    return _view;
}

bool AutoplayBot::PressVisibleButton(double now, std::vector<engine::InputEvent>& out) {
    // Frame times are sums of 1/fps steps; the slack keeps a wait of n whole frames at n.
    constexpr double SLACK = 1e-6;
    if (_pressing) {
        if (now + SLACK >= _releaseTime) {
            out.push_back({engine::InputEventType::PointerUp, _pressAt.x, _pressAt.y});
            _pressing = false;
        }
        return true;
    }
    // A person takes a moment to read a screen before pressing.
    if (now + SLACK < _lastButtonTime + READ_SECONDS) return false;
    const View& v = See();
    for (const std::string& name : buttonsToPress) {
        for (engine::Button* b : v.buttons) {
            if (b->gameObject()->name != name || !b->IsInteractable() || !b->isActiveAndEnabled())
                continue;
            auto* rect = b->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const engine::UiRect r = rect->GetScreenRect();
            _pressAt = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            out.push_back({engine::InputEventType::PointerMove, _pressAt.x, _pressAt.y});
            out.push_back({engine::InputEventType::PointerDown, _pressAt.x, _pressAt.y});
            _pressing = true;
            _releaseTime = now + HOLD_SECONDS;
            _lastButtonTime = now;
            return true;
        }
    }
    return false;
}

void AutoplayBot::Poll(std::uint64_t /*frame*/, std::vector<engine::InputEvent>& out) {
    // Unscaled: a paused game's card is read and pressed as any other screen.
    if (PressVisibleButton(engine::Time::unscaledTime(), out)) return;
    const float dt = engine::Time::deltaTime();
    _sinceTap += dt;
    const View& v = See();
    engine::Camera* camera = engine::Camera::main();
    if (!v.player || !camera || dt <= 0.0f) {
        _havePrevious = false;
        return;
    }
    const engine::Vector3 p = v.player->transform()->position();
    if (!_havePrevious) {
        _previousWorld = p;
        _havePrevious = true;
        return;
    }
    const engine::Vector3 velocity = (p - _previousWorld) / dt;
    _previousWorld = p;
    const float speed = glm::length(velocity);
    if (speed < 1.0f) return;  // standing (the camera frames a corner, or the run has not begun)

    // Which way the street runs: the road under the player tells.
    float centreV = 0, centreH = 0;
    const bool onVertical = RoadCentre(v, p, true, centreV);
    const bool onHorizontal = RoadCentre(v, p, false, centreH);
    bool vertical = std::fabs(velocity.z) >= std::fabs(velocity.x);
    if (onVertical != onHorizontal) vertical = onVertical;
    const float lateral = vertical ? p.x : p.z;
    const float lateralVelocity = vertical ? velocity.x : velocity.z;
    const float forwardSign = (vertical ? velocity.z : velocity.x) >= 0 ? 1.0f : -1.0f;
    const float accel = (lateralVelocity - _previousLateralVelocity) / dt;
    _previousLateralVelocity = lateralVelocity;

    float target = vertical ? centreV : centreH;
    if (!(vertical ? onVertical : onHorizontal)) target = lateral;
    const float danger = DangerAhead(v, p, vertical, forwardSign);
    if (danger != 0.0f) {
        // Pass the danger on the side nearer the road's centre.
        const float dangerLateral = lateral + danger;
        target = dangerLateral + (target >= dangerLateral ? 6.0f : -6.0f);
    } else {
        for (engine::GameObject* car : v.vehicles) {
            const engine::Vector3 cp = car->transform()->position();
            const float ahead = (vertical ? cp.z - p.z : cp.x - p.x) * forwardSign;
            if (ahead > 4.0f && ahead < 35.0f && OnScreen(camera->WorldToViewportPoint(cp))) {
                target = vertical ? cp.x : cp.z;
                break;
            }
        }
    }

    // Bang-bang steering: the drift can only swing one way or the other, so tap when the
    // swing under way would carry the player past the target.
    const float a = std::max(std::fabs(accel), 8.0f);
    const float accelSign = std::fabs(accel) > 1.0f ? (accel > 0 ? 1.0f : -1.0f)
                                                    : (lateralVelocity >= 0 ? 1.0f : -1.0f);
    const float error = lateral - target;
    const float stopping = error + lateralVelocity * std::fabs(lateralVelocity) / (2.0f * a);
    const float wanted = stopping > 0 ? -1.0f : 1.0f;
    if (std::fabs(stopping) > 1.0f && wanted != accelSign && _sinceTap > 0.2f) {
        out.push_back({engine::InputEventType::Tap, 0.0f, 0.0f});
        _sinceTap = 0.0f;
        ++_taps;
    }
}

}  // namespace app
