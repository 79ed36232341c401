// CameraController: the corner framing that pans onto a new street before the player runs on.
#include <fmt/format.h>

#include <span>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/GameManager.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"

namespace {

enum class Probe { Player, Corner };

// One rule of a new street's table: it holds when the probe's viewport coordinate on `axis`
// (0 x, 1 y) is above (or below) `threshold`. A rule that moves the camera aims at the middle
// of the band the table settles in (`target`); rules that halt the camera or aim at a one-sided
// band have none.
struct CornerRule {
    Probe probe;
    int axis;
    bool above;
    float threshold;
    CAMERA_MODE camera;
    StreetMode player;
    bool aims;
    float target;
};

struct CornerTable {
    float waitingYaw;
    std::span<const CornerRule> rules;
    // The rule that finishes, when none of the others holds.
    CAMERA_MODE finalCamera;
    StreetMode finalStreet;
};

using CM = CAMERA_MODE;
using SM = StreetMode;
constexpr int X = 0;
constexpr int Y = 1;

// A new street to the right: the corner at mid-height (0.48 to 0.5), the player at 0.33 to 0.35
// of the width. Near the left edge the camera halts and the player runs into the frame.
constexpr CornerRule RIGHT_RULES[] = {
    {Probe::Player, X, true, 0.35f, CM::RIGHT_MODE, SM::NONE, true, 0.34f},
    {Probe::Player, X, false, 0.1f, CM::NONE, SM::STREET_RIGHT, false, 0.0f},
    {Probe::Player, X, false, 0.33f, CM::LEFT_MODE, SM::NONE, true, 0.34f},
    {Probe::Corner, Y, true, 0.5f, CM::UP_MODE, SM::NONE, true, 0.49f},
    {Probe::Corner, Y, false, 0.48f, CM::DOWN_MODE, SM::NONE, true, 0.49f},
};
// To the left: the same, mirrored, with the player at 0.65 to 0.67.
constexpr CornerRule LEFT_RULES[] = {
    {Probe::Player, X, false, 0.65f, CM::LEFT_MODE, SM::NONE, true, 0.66f},
    {Probe::Player, X, true, 0.9f, CM::NONE, SM::STREET_LEFT, false, 0.0f},
    {Probe::Player, X, true, 0.67f, CM::RIGHT_MODE, SM::NONE, true, 0.66f},
    {Probe::Corner, Y, true, 0.5f, CM::UP_MODE, SM::NONE, true, 0.49f},
    {Probe::Corner, Y, false, 0.48f, CM::DOWN_MODE, SM::NONE, true, 0.49f},
};
// Downwards: the corner at 0.5 to 0.52 of the width, the player at 0.65 to 0.67 of the height.
// Near the top the camera halts and the player runs down into the frame.
constexpr CornerRule DOWN_RULES[] = {
    {Probe::Corner, X, false, 0.5f, CM::LEFT_MODE, SM::NONE, true, 0.51f},
    {Probe::Corner, X, true, 0.52f, CM::RIGHT_MODE, SM::NONE, true, 0.51f},
    {Probe::Player, Y, false, 0.65f, CM::DOWN_MODE, SM::NONE, true, 0.66f},
    {Probe::Player, Y, true, 0.9f, CM::NONE, SM::STREET_DOWN, false, 0.0f},
    {Probe::Player, Y, true, 0.67f, CM::UP_MODE, SM::NONE, true, 0.66f},
};
// Upwards: the corner centred as above, the player anywhere at or below 0.3 of the height.
constexpr CornerRule UP_RULES[] = {
    {Probe::Corner, X, false, 0.5f, CM::LEFT_MODE, SM::NONE, true, 0.51f},
    {Probe::Corner, X, true, 0.52f, CM::RIGHT_MODE, SM::NONE, true, 0.51f},
    {Probe::Player, Y, true, 0.3f, CM::UP_MODE, SM::NONE, false, 0.0f},
};

// The player waits facing along the new street.
const CornerTable* TableFor(StreetMode mode) {
    static constexpr CornerTable RIGHT{0.0f, RIGHT_RULES, CM::RIGHT_MODE, SM::STREET_RIGHT};
    static constexpr CornerTable LEFT{180.0f, LEFT_RULES, CM::LEFT_MODE, SM::STREET_LEFT};
    static constexpr CornerTable DOWN{90.0f, DOWN_RULES, CM::DOWN_MODE, SM::STREET_DOWN};
    static constexpr CornerTable UP{270.0f, UP_RULES, CM::UP_MODE, SM::STREET_UP};
    switch (mode) {
        case SM::STREET_RIGHT:
            return &RIGHT;
        case SM::STREET_LEFT:
            return &LEFT;
        case SM::STREET_DOWN:
            return &DOWN;
        case SM::STREET_UP:
            return &UP;
        case SM::NONE:
            break;
    }
    return nullptr;
}

bool Holds(const CornerRule& rule, const engine::Vector3& player, const engine::Vector3& corner) {
    const float v = (rule.probe == Probe::Player ? player : corner)[rule.axis];
    return rule.above ? v > rule.threshold : v < rule.threshold;
}

}  // namespace

engine::Routine CameraController::CheckCameraToPlayer(StreetMode streetMode) {
    const bool vertical = streetMode == SM::STREET_UP || streetMode == SM::STREET_DOWN;
    const bool horizontal = streetMode == SM::STREET_RIGHT || streetMode == SM::STREET_LEFT;
    if (!vertical && !horizontal) return FrameCorner(streetMode, false, engine::Vector3{0.0f});
    const GameManager* manager = GameManager::Instance();
    UA_CHECK(manager, "put a GameManager in the scene: corner framing reads its corner pieces");
    const engine::GameObject* piece =
        vertical ? manager->verticalDiagonalLand : manager->horizontalFirstLand;
    UA_CHECK(piece && piece->transform()->childCount() > 0,
             "set the GameManager's corner pieces, each ending with its turn marker");
    const engine::Transform* pieceTransform = piece->transform();
    const engine::Vector3 corner =
        pieceTransform->GetChild(pieceTransform->childCount() - 1)->position();
    return FrameCorner(streetMode, true, corner);
}

engine::Routine CameraController::CheckCameraToPlayer(StreetMode streetMode,
                                                      engine::Vector3 corner) {
    return FrameCorner(streetMode, TableFor(streetMode) != nullptr, corner);
}

engine::Routine CameraController::FrameCorner(StreetMode streetMode, bool framed,
                                              engine::Vector3 corner) {
    engine::Debug::LogFormat("streetMode = {}", ToString(streetMode));
    if (!framed) {
        playerController->StartIncreaseSpeed();
        co_return;
    }
    while (!EvaluateCorner(streetMode, corner)) co_await engine::EndOfFrame{};
}

bool CameraController::EvaluateCorner(StreetMode streetMode, const engine::Vector3& corner) {
    const CornerTable* table = TableFor(streetMode);
    UA_CHECK(table, "frame a corner only while the street runs in one of the four directions");
    UA_CHECK(playerController, "set the CameraController's playerController in the scene");
    const engine::Vector3 player = PlayerViewport();
    const engine::Vector3 cornerView = Viewport(corner);
    for (const CornerRule& rule : table->rules) {
        if (!Holds(rule, player, cornerView)) continue;
        cameraMode = rule.camera;
        playerController->transform()->SetRotation(engine::Euler(0.0f, table->waitingYaw, 0.0f));
        playerController->streetMode = rule.player;
        _aim = FramingAim{rule.aims, rule.probe == Probe::Player, corner, rule.axis, rule.target};
        return false;
    }
    if (streetMode == SM::STREET_LEFT) engine::Debug::LogFormat("playerX = {}", player.x);
    cameraMode = table->finalCamera;
    playerController->streetMode = table->finalStreet;
    _aim.armed = false;
    playerController->StartIncreaseSpeed();
    return true;
}

// At a low frame rate one frame of travel can carry the framed point clean across its band
// (at 30 fps and 20 units/s the corner moves 0.021 of the width a frame, and its band is 0.02
// wide), so the camera would swing from one side to the other for ever with the player frozen.
// So the step after each evaluation stops where the point reaches the middle of its band; a
// step that ends short of the middle is left as it is. Moving the camera by s moves a world
// point's viewport position as moving the point by -s would.
engine::Vector3 CameraController::BoundFramingStep(const engine::Vector3& step) const {
    if (step == engine::Vector3{0.0f}) return step;
    const engine::Vector3 point =
        _aim.player ? playerController->transform()->position() : _aim.corner;
    const float before = Viewport(point)[_aim.axis];
    const float after = Viewport(point - step)[_aim.axis];
    const bool passes = (before - _aim.target) * (after - _aim.target) <= 0.0f;
    if (!passes || after == before) return step;
    return step * ((_aim.target - before) / (after - before));
}
