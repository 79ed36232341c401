// Window placement from display areas and frames: the default fit and the remembered place.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/desktop/WindowPlacement.h"

namespace {

using engine::FitWindow;
using engine::FrameBorders;
using engine::RestoreWindow;
using engine::WindowPlace;
using engine::WindowShape;

const WindowShape PORTRAIT{};                    // 9:16, at least 270 x 480
const FrameBorders TITLE_BAR{37, 1, 1, 1};       // a typical window manager's frame
const WindowPlace LAPTOP{0, 0, 1366, 768 - 28};  // a 1366x768 screen with a 28-pixel panel

void ExpectFramedInside(const WindowPlace& window, const FrameBorders& b, const WindowPlace& area) {
    EXPECT_GE(window.x - b.left, area.x);
    EXPECT_GE(window.y - b.top, area.y) << "the title bar must stay on the screen";
    EXPECT_LE(window.x + window.width + b.right, area.x + area.width);
    EXPECT_LE(window.y + window.height + b.bottom, area.y + area.height);
}

TEST(WindowPlacementTest, TheDefaultIsTheLargestPortraitThatFitsFramedAndCentred) {
    struct Case {
        const char* display;
        WindowPlace usable;
        FrameBorders borders;
        WindowPlace expected;
    };
    const Case cases[] = {
        // 768 - 28 - 37 - 1 = 702 high leaves 394 x 702 (394 * 16 / 9 = 700.4, so 700 high).
        {"1366x768 with a panel and a frame", LAPTOP, TITLE_BAR, {486, 38, 394, 700}},
        {"1366x768 without a window manager", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
        {"1080p", {0, 0, 1920, 1080}, {}, {656, 0, 607, 1079}},
        // The second of two side-by-side displays, with its own panel on top.
        {"a display to the right", {1920, 30, 1280, 994}, TITLE_BAR, {2291, 68, 537, 954}},
        // A narrow portrait display limits the width instead.
        {"a narrow display", {0, 0, 600, 1920}, {}, {0, 428, 599, 1064}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const WindowPlace window = FitWindow(c.usable, c.borders, PORTRAIT);
        EXPECT_EQ(window, c.expected);
        ExpectFramedInside(window, c.borders, c.usable);
        // 9:16 to the pixel: the height is the width's 16/9 rounded down.
        EXPECT_EQ(window.height, window.width * 16 / 9);
    }
}

TEST(WindowPlacementTest, ADisplayTooSmallForTheMinimumGetsTheMinimumWithTheTitleBarInView) {
    const WindowPlace tiny{100, 50, 320, 400};
    const WindowPlace window = FitWindow(tiny, TITLE_BAR, PORTRAIT);
    EXPECT_EQ(window.width, PORTRAIT.minW);
    EXPECT_EQ(window.height, PORTRAIT.minH);
    EXPECT_EQ(window.x, 125);
    EXPECT_EQ(window.y, 87) << "it hangs off the bottom, never off the top";
}

TEST(WindowPlacementTest, ARememberedPlaceIsKeptOnlyOnAConnectedDisplay) {
    const std::vector<WindowPlace> displays = {LAPTOP, {1366, 0, 1920, 1080}};
    struct Case {
        const char* what;
        WindowPlace remembered;
        std::optional<WindowPlace> expected;
    };
    const Case cases[] = {
        {"where it was, on the first display", {100, 40, 388, 690}, WindowPlace{100, 40, 388, 690}},
        {"on the second display", {2000, 100, 540, 960}, WindowPlace{2000, 100, 540, 960}},
        // The second display is gone: the middle of its top edge lies on nothing.
        {"on a display no longer connected", {3400, 100, 540, 960}, std::nullopt},
        {"above every display", {100, -500, 388, 690}, std::nullopt},
        // Its top is on the laptop but it hangs off the bottom: moved up, then shrunk to fit.
        {"too tall for its display now", {300, 20, 540, 960}, WindowPlace{300, 37, 394, 700}},
        {"partly off the right edge", {1100, 40, 400, 700}, WindowPlace{965, 39, 400, 700}},
        {"smaller than the minimum", {100, 60, 200, 200}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<WindowPlace> got =
            RestoreWindow(c.remembered, displays, TITLE_BAR, PORTRAIT);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
            ExpectFramedInside(*got, TITLE_BAR, got->x < 1366 ? displays[0] : displays[1]);
        }
    }
}

}  // namespace
