// The focus ring: where it starts, how keys move it over a menu, panels on top, pressing, drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FocusNavigator.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::KeyCode;

// A title screen on the 1080x1920 canvas: a small button at the top, a wide PLAY in the middle
// and a row of three under it; a settings panel with a full-screen backdrop can cover it all.
class FocusNavigatorTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        focus = std::make_unique<engine::FocusNavigator>(*ui);
        MakeButton(top, canvas, "Top", {440, 1500}, {200, 120});
        MakeButton(play, canvas, "Play", {220, 900}, {640, 200});
        play.button->focusFirst = true;
        MakeButton(left, canvas, "Left", {40, 500}, {220, 150});
        MakeButton(middle, canvas, "Middle", {430, 520}, {220, 150});  // a little off the row
        MakeButton(right, canvas, "Right", {820, 500}, {220, 150});

        panel = Box(canvas, "Panel", {0, 0}, {1080, 1920});
        panel->AddComponent<engine::Image>()->color = {0, 0, 0, 0.7f};  // takes the pointer
        MakeButton(sound, panel, "Sound", {140, 1000}, {360, 130});
        MakeButton(music, panel, "Music", {580, 1000}, {360, 130});
        MakeButton(close, panel, "Close", {280, 400}, {520, 130});
        close.button->focusFirst = true;
        // Opening the panel is a click on Top, as a settings button would do it.
        top.button->onClick.Add([this] { panel->SetActive(true); });
        close.button->onClick.Add([this] { panel->SetActive(false); });
        panel->SetActive(false);
    }
    void TearDown() override {
        focus.reset();
        UiTest::TearDown();
    }

    std::string Focused() {
        engine::Button* b = focus->Focused();
        return b ? b->gameObject()->name : "none";
    }
    std::string After(std::vector<KeyCode> keys) {
        focus->Reset();
        for (KeyCode key : keys) focus->OnKey(key);
        return Focused();
    }

    std::unique_ptr<engine::FocusNavigator> focus;
    Clickable top, play, left, middle, right, sound, music, close;
    engine::GameObject* panel = nullptr;
};

TEST_F(FocusNavigatorTest, KeysMoveTheRingOverTheScreenInReadingOrderAndByDirection) {
    using K = KeyCode;
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        const char* expected;
    };
    const Case cases[] = {
        {"the ring starts on the button marked first, not the first in reading order", {}, "Play"},
        {"tab goes on in reading order", {K::Tab}, "Left"},
        {"a row is read left to right though its buttons are not level",
         {K::Tab, K::Tab, K::Tab},
         "Right"},
        {"tab wraps from the last to the first", {K::Tab, K::Tab, K::Tab, K::Tab}, "Top"},
        {"shift-tab goes back", {K::BackTab}, "Top"},
        {"shift-tab wraps from the first to the last", {K::BackTab, K::BackTab}, "Right"},
        {"down picks the nearest button below, not one at the side", {K::Down}, "Middle"},
        {"up from the row goes back to the wide button", {K::Down, K::Left, K::Up}, "Play"},
        {"up from the wide button", {K::Up}, "Top"},
        {"along the row", {K::Down, K::Right}, "Right"},
        {"an arrow with nothing that way keeps the ring", {K::Down, K::Right, K::Right}, "Right"},
        {"up at the top keeps the ring", {K::Up, K::Up}, "Top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(After(c.keys), c.expected);
    }
}

TEST_F(FocusNavigatorTest, APanelOnTopHoldsTheRingAndHandsItBackWhenItCloses) {
    focus->OnKey(KeyCode::Up);
    ASSERT_EQ(Focused(), "Top");
    EXPECT_TRUE(focus->OnKey(KeyCode::Enter));  // opens the panel
    EXPECT_EQ(top.clicks, 1);
    EXPECT_EQ(Focused(), "Close");
    // Only the panel's buttons are reachable; the screen under its backdrop is not.
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        focus->OnKey(KeyCode::Tab);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Sound", "Music", "Close"}));

    // A hidden or switched-off button is skipped.
    sound.object->SetActive(false);
    music.button->interactable = false;
    focus->OnKey(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Close");

    EXPECT_TRUE(focus->OnKey(KeyCode::Space));  // closes the panel
    EXPECT_EQ(close.clicks, 1);
    EXPECT_EQ(Focused(), "Top");
    EXPECT_EQ(play.clicks + left.clicks + middle.clicks + right.clicks, 0);
}

TEST_F(FocusNavigatorTest, AScreenThatFillsInOverSomeFramesStillStartsOnItsFirstButton) {
    play.object->SetActive(false);
    EXPECT_EQ(Focused(), "Top");
    play.object->SetActive(true);  // the marked button arrives a frame later
    EXPECT_EQ(Focused(), "Play");
    // Once a key has moved the ring, the screen changing around it leaves it be.
    focus->OnKey(KeyCode::Down);
    right.object->SetActive(false);
    EXPECT_EQ(Focused(), "Middle");
}

TEST_F(FocusNavigatorTest, OffOrWithNothingToPressNoKeyIsTakenAndNoRingIsDrawn) {
    engine::UiDrawList list;
    focus->SetEnabled(false);
    EXPECT_FALSE(focus->OnKey(KeyCode::Space));
    EXPECT_FALSE(focus->OnKey(KeyCode::Tab));
    EXPECT_EQ(Focused(), "none");
    ui->BuildDrawList(list, SCREEN_W, SCREEN_H);
    for (const engine::UiItem& item : list.items) {
        const auto* quad = std::get_if<engine::UiQuad>(&item);
        EXPECT_TRUE(quad == nullptr || quad->outline == 0.0f);
    }
    EXPECT_EQ(play.clicks, 0);

    focus->SetEnabled(true);
    for (Clickable* c : {&top, &play, &left, &middle, &right}) c->object->SetActive(false);
    EXPECT_FALSE(focus->OnKey(KeyCode::Space));
    EXPECT_FALSE(focus->OnKey(KeyCode::Enter));
    EXPECT_EQ(Focused(), "none");
}

TEST_F(FocusNavigatorTest, TheRingIsDrawnOverItsScreenAroundTheButtonAndScalesWithIt) {
    play.image->cornerRadius = 100.0f;
    // The bright band of the ring, the last thing drawn.
    const auto ring = [&] {
        engine::UiDrawList list;
        ui->BuildDrawList(list, SCREEN_W, SCREEN_H);
        EXPECT_FALSE(list.items.empty());
        return std::get<engine::UiQuad>(list.items.back());
    };
    // The canvas draws at half size on this screen.
    const auto expect = [&](float pixelsPerUnit) {
        const engine::UiQuad band = ring();
        const engine::UiRect button =
            play.object->GetComponent<engine::RectTransform>()->GetScreenRect();
        const float reach = (focus->ringGap + focus->ringWidth) * pixelsPerUnit;
        uitest::ExpectRect(band.rect, button.x - reach, button.y - reach, button.width + 2 * reach,
                           button.height + 2 * reach);
        EXPECT_FLOAT_EQ(band.outline, focus->ringWidth * pixelsPerUnit);
        EXPECT_FLOAT_EQ(band.cornerRadius, 100.0f * pixelsPerUnit + reach);
        return button;
    };
    const engine::UiRect normal = expect(0.5f);
    uitest::ExpectRect(normal, 110, 410, 320, 100);
    // Grown twice, the button takes a ring twice as far out and twice as wide.
    play.object->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    const engine::UiRect grown = expect(1.0f);
    EXPECT_FLOAT_EQ(grown.width, 640.0f);
}

TEST_F(FocusNavigatorTest, ACanvasSortedAboveTheButtonsScreenCoversTheRing) {
    // A message over the screen that takes no pointer, as a toast is: PLAY stays focused under it.
    engine::GameObject* toastCanvas = MakeCanvas("Toast", 5);
    auto* note = Box(toastCanvas, "Note", {0, 850}, {1080, 300})->AddComponent<engine::Image>();
    note->raycastTarget = false;
    // A panel's own canvas, nested in the screen's, is drawn with it and under the toast too.
    engine::GameObject* nested = Box(canvas, "Nested", {0, 0}, {1080, 1920});
    nested->AddComponent<engine::Canvas>()->sortOrder = 10;
    Clickable inner;
    MakeButton(inner, nested, "Inner", {40, 1700}, {200, 120});
    ASSERT_EQ(Focused(), "Play");

    const auto order = [&] {
        engine::UiDrawList list;
        ui->BuildDrawList(list, SCREEN_W, SCREEN_H);
        int ring = -1, toast = -1, button = -1;
        const engine::UiRect noteRect =
            note->gameObject()->GetComponent<engine::RectTransform>()->GetScreenRect();
        const engine::UiRect focused =
            focus->Focused()->gameObject()->GetComponent<engine::RectTransform>()->GetScreenRect();
        for (size_t i = 0; i < list.items.size(); ++i) {
            const auto* quad = std::get_if<engine::UiQuad>(&list.items[i]);
            if (!quad) continue;
            const auto at = static_cast<int>(i);
            if (quad->outline > 0.0f) ring = at;
            if (quad->rect.y == noteRect.y && quad->rect.height == noteRect.height) toast = at;
            if (quad->rect.x == focused.x && quad->rect.y == focused.y) button = at;
        }
        EXPECT_EQ(static_cast<int>(list.items.size()) - 1, toast) << "the toast is drawn last";
        EXPECT_LT(button, ring);
        EXPECT_LT(ring, toast);
    };
    order();
    EXPECT_EQ(After({KeyCode::Up, KeyCode::Up}), "Inner");
    order();
}

}  // namespace
