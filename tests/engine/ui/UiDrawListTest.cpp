// The UI draw list: items in hierarchy order with pixel rects, text and texture fields, alpha, and
// the frame hook.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;
using uitest::ExpectRect;

namespace {

// Each test hangs a small tree under the fixture's canvas, turns it into a draw list and reads the
// items back by index. An item is either a UiQuad or a UiText, so std::get checks the kind as well
// as the order: it throws when the wrong one sits at that index. The first two tests call
// BuildDrawList directly, while the last lets the engine run frames that fill a RenderFrame.
class UiDrawListTest : public uitest::UiTest {
  protected:
    UiDrawList Build() {
        UiDrawList list;
        ui->BuildDrawList(list, SCREEN_W, SCREEN_H);
        return list;
    }
};

TEST_F(UiDrawListTest, ItemsComeParentsFirstThenLaterSiblingsOnTop) {
    GameObject* background = canvas->CreateChild("background");
    Place(background, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    background->AddComponent<Image>()->color = {0.1f, 0.2f, 0.3f, 1.0f};

    GameObject* panel = Box(canvas, "panel", {100, 200}, {600, 400});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->sprite = Sprite::Whole(7, 64, 32);
    panelImage->cornerRadius = 20;

    GameObject* label = panel->CreateChild("label");
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "SCORE";
    text->fontSize = 60;
    text->alignment = TextAnchor::LowerRight;
    text->bold = true;
    text->color = {1, 1, 0, 1};

    // The next three objects must add no item: one is inactive, one has its image disabled, and
    // one is a Text that was given no string.
    GameObject* hidden = Box(panel, "hidden", {0, 0}, {10, 10});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    GameObject* switchedOff = Box(panel, "switched off", {0, 0}, {10, 10});
    switchedOff->AddComponent<Image>()->SetEnabled(false);
    Box(panel, "empty label", {0, 0}, {10, 10})->AddComponent<Text>();

    GameObject* picture = Box(canvas, "picture", {0, 0}, {200, 200});
    auto* raw = picture->AddComponent<RawImage>();
    raw->texture = 9;
    raw->uvRect = Rect{0.0f, 0.5f, 1.0f, 0.5f};  // the upper half of the picture

    const UiDrawList list = Build();
    // Background, panel, label and picture remain. ASSERT stops the test here, because the
    // indexing below needs all four.
    ASSERT_EQ(list.items.size(), 4u);

    const auto& bg = std::get<UiQuad>(list.items[0]);
    ExpectRect(bg.rect, 0, 0, 540, 960);
    EXPECT_EQ(bg.texture, NO_TEXTURE);
    EXPECT_FLOAT_EQ(bg.color.z, 0.3f);

    const auto& quad = std::get<UiQuad>(list.items[1]);
    // Canvas units halve to pixels and y flips: the panel's top edge is at 200 + 400 = 600 units,
    // or 300 pixels up, so y is 960 - 300 = 660.
    ExpectRect(quad.rect, 50, 660, 300, 200);
    EXPECT_EQ(quad.texture, 7u);
    EXPECT_FLOAT_EQ(quad.cornerRadius, 10.0f);

    const auto& run = std::get<UiText>(list.items[2]);
    EXPECT_EQ(run.text, "SCORE");
    ExpectRect(run.rect, 50, 660, 300, 200);
    // Font sizes scale like lengths, 60 units to 30 pixels, and LowerRight splits into a
    // horizontal and a vertical alignment.
    EXPECT_FLOAT_EQ(run.fontSize, 30.0f);
    EXPECT_EQ(run.align, TextAlign::Right);
    EXPECT_EQ(run.verticalAlign, TextVerticalAlign::Bottom);
    EXPECT_TRUE(run.bold);
    EXPECT_FLOAT_EQ(run.color.z, 0.0f);

    const auto& pic = std::get<UiQuad>(list.items[3]);
    ExpectRect(pic.rect, 0, 860, 100, 100);
    EXPECT_EQ(pic.texture, 9u);
    // The upper half is the first half of the rows counted from the top.
    EXPECT_FLOAT_EQ(pic.uv.y, 0.0f);
    EXPECT_FLOAT_EQ(pic.uv.w, 0.5f);
}

TEST_F(UiDrawListTest, GroupAlphaMultipliesAndInvisibleItemsAreLeftOutButStillBlock) {
    GameObject* faded = Box(canvas, "faded", {0, 0}, {400, 400});
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Box(faded, "inner", {0, 0}, {100, 100});
    inner->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;

    Clickable below;
    MakeButton(below, canvas, "below", {500, 500}, {200, 200});
    GameObject* shield = Box(canvas, "shield", {0, 0}, {1080, 1920});
    shield->AddComponent<Image>()->color = {0, 0, 0, 0};

    const UiDrawList list = Build();
    ASSERT_EQ(list.items.size(), 2u);
    // The image's own alpha times both groups, including the one on the same object: 0.8 * 0.5 *
    // 0.5 = 0.2.
    EXPECT_NEAR(std::get<UiQuad>(list.items[0]).color.w, 0.2f, 1e-6f);

    // This pixel is (600, 1320) in canvas units, where the shield is the only image, so the press
    // is taken by something that was never drawn.
    EXPECT_TRUE(ui->PointerDown(300, 300));
    ui->PointerUp(300, 300);
    EXPECT_EQ(below.clicks, 0);
}

TEST_F(UiDrawListTest, RenderRefillsTheAppsFrameEveryFrame) {
    RenderFrame frame;
    frame.ui.AddQuad(UiRect{}, Vector4{1.0f});  // last frame's leftovers
    ui->SetRenderFrame(&frame);
    engine->AddSystem(ui.get());
    GameObject* box = Box(canvas, "box", {0, 0}, {100, 100});
    box->AddComponent<Image>();

    Frames(1);
    EXPECT_EQ(frame.ui.items.size(), 1u);
    box->SetActive(false);
    Frames(1);
    EXPECT_TRUE(frame.ui.items.empty());
    canvas->SetActive(false);
    // The box is active again, so only the canvas can be what keeps the list empty.
    box->SetActive(true);
    Frames(1);
    EXPECT_TRUE(frame.ui.items.empty()) << "an inactive canvas hides its whole tree";
    // The fixture frees ui in TearDown before the engine's own teardown, so the engine has to let
    // go of the raw pointer first.
    engine->RemoveSystem(ui.get());
}

}  // namespace
