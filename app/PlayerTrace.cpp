// The player's and the camera's fields of a trace line.
#include "app/PlayerTrace.h"

#include "common/GameTypes.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "game/GameManager.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"

namespace app {

// Fills one trace line in two stages: first the fields guarded one by one on the player or camera
// controller, then the measurements that need the player's transform, which an early return skips.
// A missing source gives JSON null rather than a missing key, so every line carries the same
// twelve keys, even with a null manager.
void AddPlayerTrace(nlohmann::json& line, const GameManager* manager) {
    const PlayerController* player = manager ? manager->playerController : nullptr;
    const CameraController* camera = manager ? manager->cameraController : nullptr;
    const nlohmann::json none;
    line["player_street_mode"] = player ? nlohmann::json(ToString(player->streetMode)) : none;
    line["camera_mode"] = camera ? nlohmann::json(ToString(camera->cameraMode)) : none;
    line["camera_speed"] = camera ? nlohmann::json(camera->cameraSpeed) : none;
    line["is_player"] = player ? nlohmann::json(player->isPlayer) : none;
    // Null while the player lives (and for a run ended with the header's button).
    line["death_cause"] = player && player->deathCause != DeathCause::NONE
                              ? nlohmann::json(ToString(player->deathCause))
                              : none;
    if (player == nullptr) {
        // These keys must match the ones written after the return, or lines without a player would
        // lack a field.
        for (const char* key :
             {"x", "z", "vx", "vy", "forward_speed", "lateral_speed", "speed_factor"}) {
            line[key] = none;
        }
        return;
    }
    const engine::Vector3 position = player->transform()->position();
    line["x"] = position.x;
    line["z"] = position.z;
    const engine::Camera* view = engine::Camera::main();
    // The zero vector only fills in when there is no main camera; vx and vy are then written as
    // null, not 0.
    const engine::Vector3 viewport =
        view ? view->WorldToViewportPoint(position) : engine::Vector3{0.0f};
    line["vx"] = view ? nlohmann::json(viewport.x) : none;
    line["vy"] = view ? nlohmann::json(viewport.y) : none;
    line["forward_speed"] = player->ForwardSpeed();
    line["lateral_speed"] = player->LateralSpeed();
    line["speed_factor"] = player->currentSpeedFactor;
}

}  // namespace app
