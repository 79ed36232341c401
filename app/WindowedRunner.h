// Runs the game in a real window (or drawn offscreen for screenshots) until it is closed or its
// time is up.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// The window's frame time is measured, and capped so a slow machine slows the game rather than
// letting one long frame skip a corner's framing.
inline constexpr double MAX_WINDOW_FRAME_TIME = 1.0 / 40.0;

// Stored ints: where the player left the window, its client area in desktop coordinates.
inline constexpr const char* WINDOW_X_PPK = "WindowX";
inline constexpr const char* WINDOW_Y_PPK = "WindowY";
inline constexpr const char* WINDOW_WIDTH_PPK = "WindowWidth";
inline constexpr const char* WINDOW_HEIGHT_PPK = "WindowHeight";

int RunWindowed(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
