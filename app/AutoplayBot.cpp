// A bot that plays as a person would.
#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerController.h"

namespace app {
namespace {

using View = AutoplayBot::View;

engine::BoxCollider* Box(engine::GameObject* o) {
    return o->GetComponent<engine::BoxCollider>();
}

void Look(engine::GameObject* o, View& v) {
    if (!o->activeInHierarchy() || o->IsDestroyed()) return;
    const std::string& tag = o->tag;
    if (tag == "Player") {
        // The runner's own figure and vehicle are its, not the street's.
        if (!v.player) v.player = o;
        return;
    }
    if (tag == "House") {
        if (auto* b = Box(o)) {
            v.houses.push_back(b);
            v.houseGroups.push_back(o->parent());
        }
    } else if (tag == "Obstacle") {
        if (auto* b = Box(o)) v.wrecks.push_back(b);
    } else if (tag == "Zombie") {
        if (auto* b = Box(o)) v.zombies.push_back(b);  // the body, not the zombie's root
    } else if (tag == "Vehicle") {
        if (auto* b = Box(o)) v.vehicles.push_back(b);
    } else if (tag == "VerticalLand") {
        v.verticalRoad.push_back(o);
    } else if (tag == "HorizontalLand") {
        v.horizontalRoad.push_back(o);
    }
    if (auto* b = o->GetComponent<engine::Button>()) v.buttons.push_back(b);
    for (const auto& child : o->children()) Look(child.get(), v);
}

// Where the road's centre line runs across a tile, and how wide the road is, from what the tile
// shows.
constexpr float VERTICAL_ROAD_CENTRE_X = 1.0f;     // relative to a vertical tile
constexpr float HORIZONTAL_ROAD_CENTRE_Z = -4.8f;  // relative to a horizontal tile
constexpr float VERTICAL_ROAD_HALF = 12.0f;
constexpr float HORIZONTAL_ROAD_HALF = 15.0f;
// How far a house may stand from the place of the piece that carries it (a corner is 60 wide).
constexpr float PIECE_REACH = 60.0f;
// A runner this near a side of the screen is warned off it; the bot keeps inside.
constexpr float SCREEN_MARGIN = 0.07f;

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

// The screen's ground near the runner: the camera looks straight along y with no yaw, so a
// viewport coordinate runs with world x across and world z up, at a scale found once a plan.
struct Sight {
    engine::Vector3 origin{0.0f};
    engine::Vector3 viewport{0.0f};
    float perX = 0.0f;
    float perZ = 0.0f;

    Sight(const engine::Camera& camera, const engine::Vector3& at) : origin(at) {
        viewport = camera.WorldToViewportPoint(at);
        perX = camera.WorldToViewportPoint(at + engine::Vector3{1.0f, 0.0f, 0.0f}).x - viewport.x;
        perZ = camera.WorldToViewportPoint(at + engine::Vector3{0.0f, 0.0f, 1.0f}).y - viewport.y;
    }
    float X(float worldX) const { return viewport.x + (worldX - origin.x) * perX; }
    float Y(float worldZ) const { return viewport.y + (worldZ - origin.z) * perZ; }
    bool Sees(const engine::Vector3& p) const {
        const float x = X(p.x);
        const float y = Y(p.z);
        return x > -0.3f && x < 1.3f && y > -0.15f && y < 1.15f;
    }
    // The world x at viewport x `v`.
    float WorldX(float v) const { return origin.x + (v - viewport.x) / perX; }
};

}  // namespace

const View& AutoplayBot::See() {
    if (_haveView && _viewVersion == _world.hierarchyVersion()) return _view;
    _view.player = nullptr;
    _view.houses.clear();
    _view.houseGroups.clear();
    _view.wrecks.clear();
    _view.zombies.clear();
    _view.vehicles.clear();
    _view.verticalRoad.clear();
    _view.horizontalRoad.clear();
    _view.buttons.clear();
    for (const auto& root : _world.roots()) Look(root.get(), _view);
    _viewVersion = _world.hierarchyVersion();
    _haveView = true;
    return _view;
}

AutoplayBot::AutoplayBot(engine::World& world) : _world(world) {
    // Room for a crowded street from the start: the lists reach their size at its busiest
    // stretch, which may come late in a run.
    constexpr size_t ROOM = 512;
    for (auto* list : {&_view.houses, &_view.wrecks, &_view.zombies, &_view.vehicles})
        list->reserve(ROOM);
    for (auto* list : {&_view.houseGroups, &_view.verticalRoad, &_view.horizontalRoad})
        list->reserve(ROOM);
    _view.buttons.reserve(ROOM);
    _street.things.reserve(ROOM);
    _zombieSeen.reserve(ROOM);
    _zombieNow.reserve(ROOM);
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

void AutoplayBot::ReadStreetDirection(const engine::Vector3& camera) {
    // A shake jitters the camera about a point and a corner's framing pans it: only a travel
    // along one axis for a few frames in a row names the street.
    const engine::Vector3 step = camera - _previousCamera;
    const float ax = std::fabs(step.x);
    const float az = std::fabs(step.z);
    bool vertical = _vertical;
    float sign = _forwardSign;
    if (std::max(ax, az) < 0.02f) {
        _directionFrames = 0;
        return;
    }
    if (az > 3.0f * ax) {
        vertical = true;
        sign = step.z > 0 ? 1.0f : -1.0f;
    } else if (ax > 3.0f * az) {
        vertical = false;
        sign = step.x > 0 ? 1.0f : -1.0f;
    } else {
        _directionFrames = 0;
        return;
    }
    if (vertical == _vertical && sign == _forwardSign) {
        _directionFrames = 0;
        return;
    }
    if (vertical != _seenVertical || sign != _seenSign) _directionFrames = 0;
    _seenVertical = vertical;
    _seenSign = sign;
    if (++_directionFrames < DIRECTION_FRAMES) return;
    _vertical = vertical;
    _forwardSign = sign;
    _directionFrames = 0;
}

bool AutoplayBot::RunnerBox(engine::Vector3& centre, engine::Vector3& extents,
                            std::string& vehicleKind) {
    // On foot the figure's box touches; once a vehicle is boarded, the vehicle's.
    engine::BoxCollider* figure = nullptr;
    engine::BoxCollider* driven = nullptr;
    for (const auto& child : _view.player->children()) {
        if (!child->activeInHierarchy()) continue;
        if (child->tag == "Vehicle" && !driven) {
            driven = Box(child.get());
            vehicleKind = std::string(PlayerController::VehicleKind(child->name));
        } else if (child->tag == "Player" && !figure) {
            figure = Box(child.get());
        }
    }
    engine::BoxCollider* box = driven ? driven : figure;
    if (!box) return false;
    const engine::Bounds b = box->bounds();
    centre = b.center;
    extents = b.extents;
    return driven != nullptr;
}

void AutoplayBot::DescribeStreet(const View& v, const engine::Camera& camera,
                                 const engine::Vector3& runner, const std::string& vehicleKind,
                                 double now) {
    const bool vertical = _vertical;
    const float sign = _forwardSign;
    const Drift& d = _street.drift;
    auto lateralOf = [&](const engine::Vector3& p) { return vertical ? p.x : p.z; };
    auto forwardOf = [&](const engine::Vector3& p) { return (vertical ? p.z : p.x) * sign; };
    _street.things.clear();
    const Sight sight(camera, runner);

    // The road: the tiles' road, and on an up or down street no nearer a side of the screen than
    // the warning.
    float centre = d.lateral;
    const bool onRoad = RoadCentre(v, runner, vertical, centre);
    const float half = vertical ? VERTICAL_ROAD_HALF : HORIZONTAL_ROAD_HALF;
    _street.centre = centre;
    _street.roadLow = onRoad ? centre - half : d.lateral - half;
    _street.roadHigh = onRoad ? centre + half : d.lateral + half;
    if (vertical && std::fabs(sight.perX) > 1e-4f) {
        const float a = sight.WorldX(SCREEN_MARGIN);
        const float b = sight.WorldX(1.0f - SCREEN_MARGIN);
        _street.roadLow = std::max(_street.roadLow, std::min(a, b));
        _street.roadHigh = std::min(_street.roadHigh, std::max(a, b));
        if (!onRoad) _street.centre = (_street.roadLow + _street.roadHigh) * 0.5f;
    }

    const float nearest = d.forward - 12.0f;
    const float farthest = d.forward + 75.0f;
    auto add = [&](engine::BoxCollider* box, StreetThing::Kind kind) -> StreetThing* {
        if (!box->isActiveAndEnabled()) return nullptr;
        const engine::Bounds b = box->bounds();
        const float f = forwardOf(b.center);
        const float l = lateralOf(b.center);
        if (f < nearest || f > farthest) return nullptr;
        if (l < _street.roadLow - 20.0f || l > _street.roadHigh + 20.0f) return nullptr;
        if (!sight.Sees(b.center)) return nullptr;
        StreetThing t;
        t.kind = kind;
        t.lateral = l;
        t.forward = f;
        t.halfLateral = vertical ? b.extents.x : b.extents.z;
        t.halfForward = vertical ? b.extents.z : b.extents.x;
        _street.things.push_back(t);
        return &_street.things.back();
    };
    // Houses by the piece they stand on: a piece far along the street holds none in reach.
    const engine::GameObject* group = nullptr;
    bool groupInReach = false;
    for (size_t i = 0; i < v.houses.size(); ++i) {
        if (v.houseGroups[i] != group || i == 0) {
            group = v.houseGroups[i];
            const float f = group ? forwardOf(group->transform()->position()) : d.forward;
            groupInReach = f > nearest - PIECE_REACH && f < farthest + PIECE_REACH;
        }
        if (groupInReach) add(v.houses[i], StreetThing::Kind::HOUSE);
    }
    for (engine::BoxCollider* b : v.wrecks) {
        if (StreetThing* t = add(b, StreetThing::Kind::WRECK)) {
            t->smashed = !vehicleKind.empty() &&
                         PlayerController::Smashes(vehicleKind, b->gameObject()->name);
        }
    }
    for (engine::BoxCollider* b : v.vehicles) add(b, StreetThing::Kind::VEHICLE);

    // Zombies: one that moved since the last look runs on in a straight line at a zombie's pace;
    // one that stood still stands until the runner comes near.
    const float since = static_cast<float>(now - _zombieSeenAt);
    _zombieNow.clear();
    for (engine::BoxCollider* b : v.zombies) {
        StreetThing* t = add(b, StreetThing::Kind::ZOMBIE);
        if (!t) continue;
        const engine::Vector3 c{t->lateral, 0.0f, t->forward};  // in the street's frame
        t->idle = true;
        const auto seen = std::find_if(_zombieSeen.begin(), _zombieSeen.end(),
                                       [b](const SeenZombie& z) { return z.body == b; });
        _zombieNow.push_back({b, c, false});
        if (seen == _zombieSeen.end() || since <= 0.0f || since > 0.5f) continue;
        const float dl = c.x - seen->at.x;
        const float df = c.z - seen->at.z;
        const float speed = std::hypot(dl, df) / since;
        if (speed < 1.0f || speed > 25.0f) continue;  // standing, or put back by the pool
        // One that woke since the last look ran only part of the time.
        const float pace = seen->running ? speed : std::max(speed, _street.zombieSpeed);
        if (seen->running && speed > 3.0f && speed < 15.0f) _street.zombieSpeed = speed;
        t->idle = false;
        t->vLateral = dl / speed / since * pace;
        t->vForward = df / speed / since * pace;
        _zombieNow.back().running = true;
    }
    std::swap(_zombieSeen, _zombieNow);
    _zombieSeenAt = now;
}

void AutoplayBot::Poll(std::uint64_t /*frame*/, std::vector<engine::InputEvent>& out) {
    // Unscaled: a paused game's card is read and pressed as any other screen.
    if (PressVisibleButton(engine::Time::unscaledTime(), out)) return;
    const double dt = engine::Time::deltaTime();
    const View& v = See();
    engine::Camera* camera = engine::Camera::main();
    if (!v.player || !camera) {
        _havePrevious = false;
        return;
    }
    if (dt <= 0.0) return;  // a stopped clock: nothing moved, nothing will
    if (v.player != _seenPlayer) {
        // A new scene: a new runner on a new street.
        _seenPlayer = v.player;
        _havePrevious = false;
        _vertical = true;
        _forwardSign = -1.0f;
        _directionFrames = 0;
        _predictor.Forget();
        _zombieSeen.clear();
        _zombieSeenAt = -1.0;
        _haveRules = false;
    }
    if (!_haveRules) {
        if (auto* pc = v.player->GetComponent<PlayerController>()) {
            const DriftRules rules{pc->maxSpeed, pc->maxSpeedFactor, pc->increaseSpeedFactor};
            _predictor.SetRules(rules);
            _planner.SetRules(rules);
            _haveRules = true;
        }
        // The zombies' waking range is the one thing of theirs a player learns by watching.
        for (engine::BoxCollider* z : v.zombies) {
            engine::GameObject* root = z->gameObject()->parent();
            if (!root) continue;
            if (auto* s = root->GetComponentInChildren<engine::SphereCollider>(true)) {
                _street.wakeRange = s->radius;
                break;
            }
        }
    }

    const engine::Vector3 p = v.player->transform()->position();
    const engine::Vector3 cam = camera->transform()->position();
    engine::Vector3 boxCentre{0.0f}, boxExtents{0.5f};
    std::string vehicleKind;
    const bool driving = RunnerBox(boxCentre, boxExtents, vehicleKind);
    const bool had = _havePrevious;
    const engine::Vector3 moved = p - _previousWorld;
    const double lastDt = _previousDt;
    if (had) ReadStreetDirection(cam);
    _previousWorld = p;
    _previousCamera = cam;
    _previousDt = dt;
    _havePrevious = true;
    if (!had) return;

    // The frame just gone moved the runner by its last length of time: the movement now on the
    // screen is what the drift was, whatever this frame's length will be.
    const bool vertical = _vertical;
    const float sign = _forwardSign;
    const float dLateral = vertical ? moved.x : moved.z;
    const float dForward = (vertical ? moved.z : moved.x) * sign;
    const float lateral = vertical ? p.x : p.z;
    const float forward = (vertical ? p.z : p.x) * sign;
    const bool fresh = !_predictor.known();
    if (!_predictor.Observe(vertical, driving, lateral, forward, dLateral, dForward,
                            static_cast<float>(lastDt))) {
        return;
    }

    _street.drift = _predictor.drift();
    const engine::Vector3 offset = boxCentre - p;
    _street.offsetLateral = vertical ? offset.x : offset.z;
    _street.offsetForward = (vertical ? offset.z : offset.x) * sign;
    _street.halfLateral = vertical ? boxExtents.x : boxExtents.z;
    _street.halfForward = vertical ? boxExtents.z : boxExtents.x;
    if (driving) {
        // A vehicle turns with the swing, up to some 35 degrees off the street: its box may reach
        // as far across the street as it is long.
        const float reach = std::max(_street.halfLateral, _street.halfForward);
        _street.halfLateral = reach;
        _street.halfForward = reach;
    }
    _street.firstDt = static_cast<float>(dt);
    const double now = engine::Time::time();
    _street.sinceTap = static_cast<float>(now - _lastTapTime);
    // The street is looked over only when the bot thinks again; in between it steers by its plan.
    if (_planner.Due(static_cast<float>(now), fresh)) {
        DescribeStreet(v, *camera, p, vehicleKind, now);
    }

    if (_planner.TapNow(_street, static_cast<float>(now), fresh)) {
        out.push_back({engine::InputEventType::Tap, 0.0f, 0.0f});
        _predictor.Tapped();
        _lastTapTime = engine::Time::time();
        ++_taps;
    }
}

}  // namespace app
