// The player's and the camera's fields of a trace line.
#pragma once

#include <nlohmann/json.hpp>

class GameManager;

namespace app {

// player_street_mode, camera_mode, camera_speed, is_player, death_cause (what killed the
// player, from the frame of its death on), x and z (world), vx and vy (the
// player's viewport position), forward_speed, lateral_speed, speed_factor; null without a player.
void AddPlayerTrace(nlohmann::json& line, const GameManager* manager);

}  // namespace app
