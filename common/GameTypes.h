// The enumerations the subsystems share: game state, directions, house sizes, wall cargo.
#pragma once

#include <string_view>

enum class GameState {
    Prepare = 0,  // menu shown, world built, waiting for start
    Playing = 1,
    Paused = 2,       // declared for completeness; nothing enters it
    PreGameOver = 3,  // the short warning window after the player heads off a side of the screen
    GameOver = 4,
};

// The direction a street runs; NONE on the player means the camera is steering it through a corner.
enum class StreetMode {
    NONE = 0,
    STREET_UP = 1,     // towards +z
    STREET_DOWN = 2,   // towards -z
    STREET_RIGHT = 3,  // towards +x
    STREET_LEFT = 4,   // towards -x
};

// The direction the camera travels.
enum class CAMERA_MODE {
    NONE = 0,
    UP_MODE = 1,
    DOWN_MODE = 2,
    RIGHT_MODE = 3,
    LEFT_MODE = 4,
};

enum class HOUSE_KIND {
    LARGE = 0,
    MEDIUM = 1,
    SMALL = 2,
    TALL = 3,
    END = 4,  // the number of kinds; never a house's kind
};

// What a wall segment carries and gives back when it is recycled.
enum class RefreshWall_Kind {
    HOUSE = 0,
    ZOMBIE = 1,
    OBSTACLE = 2,
    VEHICLE = 3,
};

// What ended a run, as the game-over card tells it.
enum class DeathCause {
    NONE = 0,           // the player lives, or the run was ended with the header's button
    ZOMBIE = 1,         // bitten on foot
    OBSTACLE = 2,       // ran into a wreck on foot
    HOUSE = 3,          // ran into a house (or a kerb) on foot
    VEHICLE_HOUSE = 4,  // drove into a house
    EDGE = 5,           // left the screen sideways
};

// The names as written in traces and summaries ("Playing", "STREET_DOWN", "DOWN_MODE").
std::string_view ToString(GameState state);
std::string_view ToString(StreetMode mode);
std::string_view ToString(CAMERA_MODE mode);
std::string_view ToString(HOUSE_KIND kind);
std::string_view ToString(RefreshWall_Kind kind);
std::string_view ToString(DeathCause cause);
