// Canvas scaling to phone-shaped and wide screens, and the conversion to pixels with y from the
// top.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;
using uitest::ExpectRect;

namespace {

TEST(CanvasScaleTest, ScaleFactorsForPhoneAndDesktopScreens) {
    const Vector2 ref{1080, 1920};
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        int w, h;
        float scale;
    };
    using M = Canvas::ScaleMode;
    const Case cases[] = {
        {M::Expand, 0.5f, 540, 960, 0.5f},     // the reference's own shape
        {M::Expand, 0.5f, 1280, 720, 0.375f},  // wide window: the height decides
        {M::Expand, 0.5f, 1080, 2340, 1.0f},   // tall phone: the width decides
        {M::MatchWidthOrHeight, 0.5f, 540, 960, 0.5f},
        {M::MatchWidthOrHeight, 0.5f, 1280, 720, 2.0f / 3.0f},  // sqrt(1280/1080 * 720/1920)
        {M::MatchWidthOrHeight, 0.0f, 1280, 720, 1280.0f / 1080.0f},
        {M::MatchWidthOrHeight, 1.0f, 1280, 720, 0.375f},
        {M::Expand, 0.5f, 0, 720, 1.0f},  // no screen yet: no scaling at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.mode, ref, c.match, c.w, c.h), c.scale, 1e-5f);
    }
}

class CanvasTest : public uitest::UiTest {};

TEST_F(CanvasTest, WideWindowCentresAPortraitPanelBetweenSideRooms) {
    auto* c = canvas->GetComponent<Canvas>();
    c->SetScreenSize(1280, 720);
    EXPECT_NEAR(c->size().x, 1280.0f / 0.375f, 1e-2f);
    EXPECT_NEAR(c->size().y, 1920.0f, 1e-3f);

    // A reference-sized panel in the middle covers the same 405x720 column as a portrait view
    // fitted into this window.
    GameObject* panel = canvas->CreateChild("panel");
    RectTransform* rt =
        Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    ExpectRect(rt->GetScreenRect(), 437.5f, 0, 405, 720);

    // Canvas y grows up, pixels y grows down.
    EXPECT_NEAR(c->CanvasToScreen(Vector2{0, 0}).y, 720.0f, 1e-3f);
    EXPECT_NEAR(c->CanvasToScreen(Vector2{0, 1920}).y, 0.0f, 1e-3f);
    const Vector2 back = c->ScreenToCanvas(c->CanvasToScreen(Vector2{100, 200}));
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 200.0f, 1e-3f);
}

TEST_F(CanvasTest, TheUiSystemTellsEveryCanvasTheScreenItDrawsFor) {
    GameObject* corner = Box(canvas, "corner", {0, 0}, {200, 100});
    corner->AddComponent<Image>();
    UiDrawList list;
    ui->BuildDrawList(list, 1280, 720);
    ASSERT_EQ(list.items.size(), 1u);
    // Bottom-left corner of a 1280x720 screen at 0.375 pixels per unit.
    ExpectRect(std::get<UiQuad>(list.items[0]).rect, 0, 720 - 37.5f, 75, 37.5f);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->screenWidth(), 1280);
}

// Game code places UI by pixels before any frame is drawn or any press hit-tests (the bot reads a
// button's centre, the vehicle mark follows a car), so an unlaid canvas must already use the
// engine's screen rather than its reference size.
TEST_F(CanvasTest, BeforeItsFirstLayoutACanvasUsesTheEnginesScreen) {
    Screen screen;
    screen.Resize(1280, 720);
    engine->Provide<Screen>(&screen);
    GameObject* fresh = world().CreateGameObject("Fresh");
    fresh->AddComponent<Canvas>();
    GameObject* corner = Box(fresh, "corner", {0, 0}, {200, 100});
    ExpectRect(corner->GetComponent<RectTransform>()->GetScreenRect(), 0, 720 - 37.5f, 75, 37.5f);

    engine->Provide<Screen>(nullptr);
    // With no engine screen at all, the layout's own size.
    ExpectRect(corner->GetComponent<RectTransform>()->GetScreenRect(), 0, 1920 - 100, 200, 100);

    UiDrawList list;
    ui->BuildDrawList(list, SCREEN_W, SCREEN_H);
    EXPECT_EQ(fresh->GetComponent<Canvas>()->screenWidth(), SCREEN_W);
}

}  // namespace
