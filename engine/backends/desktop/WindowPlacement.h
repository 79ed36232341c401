// Where a desktop window goes: the largest size of its shape that fits the display with its
// title bar in view, and whether a remembered place is still on a connected display.
#pragma once

#include <optional>
#include <span>

#include "engine/platform/Window.h"

namespace engine {

// The frame the window manager draws around the client area; all zero without one.
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The window's shape, smallest size and the size it is made for.
struct WindowShape {
    int aspectW = 9;
    int aspectH = 16;
    int minW = 270;
    int minH = 480;
};

// Display areas are WindowPlaces too: desktop coordinates, y down.

// The largest client area of the shape's aspect that, framed, fits `usable` (a display's area
// without its panels), centred in it. Never below the shape's minimum: on a display too small
// for that the window sits at the usable area's top left with its title bar in view.
WindowPlace FitWindow(const WindowPlace& usable, const FrameBorders& borders,
                      const WindowShape& shape);

// The remembered client area, when the middle of its top edge still lies on one of the usable
// areas: moved and, if it must be, shrunk (keeping its aspect) so that it fits there framed.
// None when it lies on no connected display or is smaller than the minimum (a bad stored value).
std::optional<WindowPlace> RestoreWindow(const WindowPlace& remembered,
                                         std::span<const WindowPlace> usableAreas,
                                         const FrameBorders& borders, const WindowShape& shape);

}  // namespace engine
