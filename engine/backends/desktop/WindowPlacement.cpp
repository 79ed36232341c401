// Window size and position from the display's usable area and the window manager's frame.
#include "engine/backends/desktop/WindowPlacement.h"

#include <algorithm>

namespace engine {
namespace {

bool Contains(const WindowPlace& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// The largest w x h of the aspect within the given room, in whole pixels.
WindowPlace LargestOfAspect(int roomW, int roomH, const WindowShape& shape) {
    int w = std::min(roomH, roomW * shape.aspectH / shape.aspectW) * shape.aspectW / shape.aspectH;
    // The height follows the rounded width, so the shape is exact to the pixel.
    int h = w * shape.aspectH / shape.aspectW;
    if (w < shape.minW || h < shape.minH) {
        w = shape.minW;
        h = shape.minH;
    }
    return {0, 0, w, h};
}

// Puts the framed window inside the area; where it cannot fit, its title bar stays in view.
WindowPlace KeepInside(WindowPlace window, const WindowPlace& usable, const FrameBorders& borders) {
    const int lowestX = usable.x + borders.left;
    const int lowestY = usable.y + borders.top;
    const int highestX = usable.x + usable.width - borders.right - window.width;
    const int highestY = usable.y + usable.height - borders.bottom - window.height;
    window.x = std::max(lowestX, std::min(window.x, highestX));
    window.y = std::max(lowestY, std::min(window.y, highestY));
    return window;
}

}  // namespace

WindowPlace FitWindow(const WindowPlace& usable, const FrameBorders& borders,
                      const WindowShape& shape) {
    const int roomW = usable.width - borders.left - borders.right;
    const int roomH = usable.height - borders.top - borders.bottom;
    WindowPlace window = LargestOfAspect(roomW, roomH, shape);
    window.x = usable.x + borders.left + (roomW - window.width) / 2;
    window.y = usable.y + borders.top + (roomH - window.height) / 2;
    return KeepInside(window, usable, borders);
}

std::optional<WindowPlace> RestoreWindow(const WindowPlace& remembered,
                                         std::span<const WindowPlace> usableAreas,
                                         const FrameBorders& borders, const WindowShape& shape) {
    if (remembered.width < shape.minW || remembered.height < shape.minH) return std::nullopt;
    const int topMiddleX = remembered.x + remembered.width / 2;
    for (const WindowPlace& usable : usableAreas) {
        if (!Contains(usable, topMiddleX, remembered.y)) continue;
        const int roomW = usable.width - borders.left - borders.right;
        const int roomH = usable.height - borders.top - borders.bottom;
        WindowPlace window = remembered;
        if (window.width > roomW || window.height > roomH) {
            const WindowPlace fitted = LargestOfAspect(roomW, roomH, shape);
            window.width = fitted.width;
            window.height = fitted.height;
        }
        return KeepInside(window, usable, borders);
    }
    return std::nullopt;
}

}  // namespace engine
