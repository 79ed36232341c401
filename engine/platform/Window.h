// What a runner needs of the game's window: open it, read its input, show each frame.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvents.h"

namespace engine {

// A window's client area in desktop coordinates (window units, y down), without its frame.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct WindowOptions {
    std::string title = "Game";
    int width = 540;  // window size in window units; the drawable may be larger on high-DPI
    int height = 960;
    // A real window takes the largest size of width:height's shape that fits the usable area of
    // its display with its title bar in view, instead of width x height as they are.
    bool fitToDisplay = true;
    // The player cannot make the window smaller than this.
    int minWidth = 270;
    int minHeight = 480;
    // Where the player last left the window; kept when it still lies on a connected display.
    std::optional<WindowPlace> remembered;
    // No window at all: drawn offscreen, the same pictures without a display.
    bool headless = false;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    // Ignored when headless, where pictures must come out the same every run, and on a software
    // rasteriser, where every sample is paid for in every pass.
    int msaaSamples = 4;
};

// What every window keeps to:
// - Open gives false, with "RENDER:" warnings, when no window can be had; the window is then
//   closed and every other call does nothing (PollEvents adds nothing, ScreenSize is 0 x 0).
//   Opening an open window closes it first.
// - ScreenSize is in pixels, the same pixels the renderer draws and pointer events are given in;
//   a headless window is exactly the size asked for.
// - PollEvents appends the input that arrived since the last call, in the order it happened,
//   and never waits for more.
// - Present shows the frame drawn since the last Present.
// - Fullscreen is a player's choice the window may not offer (never when headless); asking for
//   it then changes nothing.
class Window {
  public:
    virtual ~Window() = default;

    virtual bool Open(const WindowOptions& options) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    virtual void Present() = 0;
    virtual glm::ivec2 ScreenSize() const = 0;

    virtual void ToggleFullscreen() = 0;
    virtual bool IsFullscreen() const = 0;
    // Where the window is, to be remembered for the next start: none while it is headless,
    // closed, fullscreen, maximised or minimised, as those are not places to reopen at.
    virtual std::optional<WindowPlace> Placement() const = 0;
};

}  // namespace engine
