// Names of the shared enumerations.
#include "common/GameTypes.h"

// Turns the shared enumerators into text, with one overload per enumeration, so the argument's
// type picks the switch. Each overload returns a view of a string literal, which lives as long as
// the program, so callers may keep it without copying. The functions hold no state and can be
// called in any order. The text repeats the enumerator's spelling, so changing a literal changes
// what traces and summaries show.
std::string_view ToString(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::PreGameOver:
            return "PreGameOver";
        case GameState::GameOver:
            return "GameOver";
    }
    // Reached only by a value outside the enumerators, such as static_cast<GameState>(7). The
    // switch has no default label, which lets a compiler warn when a new enumerator lacks its
    // case.
    return "?";
}

std::string_view ToString(StreetMode mode) {
    switch (mode) {
        case StreetMode::NONE:
            return "NONE";
        case StreetMode::STREET_UP:
            return "STREET_UP";
        case StreetMode::STREET_DOWN:
            return "STREET_DOWN";
        case StreetMode::STREET_RIGHT:
            return "STREET_RIGHT";
        case StreetMode::STREET_LEFT:
            return "STREET_LEFT";
    }
    return "?";
}

std::string_view ToString(CAMERA_MODE mode) {
    switch (mode) {
        case CAMERA_MODE::NONE:
            return "NONE";
        case CAMERA_MODE::UP_MODE:
            return "UP_MODE";
        case CAMERA_MODE::DOWN_MODE:
            return "DOWN_MODE";
        case CAMERA_MODE::RIGHT_MODE:
            return "RIGHT_MODE";
        case CAMERA_MODE::LEFT_MODE:
            return "LEFT_MODE";
    }
    return "?";
}

std::string_view ToString(HOUSE_KIND kind) {
    switch (kind) {
        case HOUSE_KIND::LARGE:
            return "LARGE";
        case HOUSE_KIND::MEDIUM:
            return "MEDIUM";
        case HOUSE_KIND::SMALL:
            return "SMALL";
        case HOUSE_KIND::TALL:
            return "TALL";
        // END is the count of kinds, yet it has a case too, so a value of 4 prints as END and not
        // as the fallback.
        case HOUSE_KIND::END:
            return "END";
    }
    return "?";
}

std::string_view ToString(RefreshWall_Kind kind) {
    switch (kind) {
        case RefreshWall_Kind::HOUSE:
            return "HOUSE";
        case RefreshWall_Kind::ZOMBIE:
            return "ZOMBIE";
        case RefreshWall_Kind::OBSTACLE:
            return "OBSTACLE";
        case RefreshWall_Kind::VEHICLE:
            return "VEHICLE";
    }
    return "?";
}

std::string_view ToString(DeathCause cause) {
    switch (cause) {
        case DeathCause::NONE:
            return "NONE";
        case DeathCause::ZOMBIE:
            return "ZOMBIE";
        case DeathCause::OBSTACLE:
            return "OBSTACLE";
        case DeathCause::HOUSE:
            return "HOUSE";
        case DeathCause::VEHICLE_HOUSE:
            return "VEHICLE_HOUSE";
        case DeathCause::EDGE:
            return "EDGE";
    }
    return "?";
}
