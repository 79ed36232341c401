// Pointer routing: the topmost button takes the press, clicks need the release over it, hover and
// looks follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

// Canvas units to pixels on the 540x960 screen (half scale, y flipped).
Vector2 Px(float x, float y) {
    // The canvas is 1920 units high, so y = 0 lands on pixel 960 and y = 1920 on pixel 0; (400,
    // 200) becomes (200, 860).
    return {x * 0.5f, 960.0f - y * 0.5f};
}

// A (earlier sibling) and B (later sibling) overlap where x is 300..500 and y 150..300.
const Vector2 OVERLAP = Px(400, 200);
// A covers x 100..500 and y 100..300, B covers x 300..700 and y 150..350. Moving either rectangle
// in MakePair means checking these points again.
const Vector2 ONLY_A = Px(150, 120);
const Vector2 ONLY_B = Px(650, 250);
const Vector2 NOWHERE = Px(1000, 1800);

// Holds the two overlapping buttons that most tests press. The buttons' click listeners point into
// a and b, so these are members that last for the whole test rather than locals of MakePair.
class UiPointerTest : public uitest::UiTest {
  protected:
    // B is created second, which puts it on top where the two overlap. Calling this again refills
    // a and b and sets their counters back to zero.
    void MakePair(GameObject* parent) {
        MakeButton(a, parent, "A", {100, 100}, {400, 200});
        MakeButton(b, parent, "B", {300, 150}, {400, 200});
    }
    // Returns what the press reported, not the release: true means the UI took it, even if no
    // button clicked.
    bool Click(Vector2 p) {
        const bool taken = ui->PointerDown(p.x, p.y);
        ui->PointerUp(p.x, p.y);
        return taken;
    }
    // Builds a new list on each call, so it shows the look at this moment. The index counts in
    // draw order: after MakePair on the only canvas, 0 is A and 1 is B. An index past the end or a
    // text item throws.
    Vector4 QuadColor(size_t index) {
        UiDrawList list;
        ui->BuildDrawList(list, SCREEN_W, SCREEN_H);
        return std::get<UiQuad>(list.items.at(index)).color;
    }

    Clickable a, b;
};

TEST_F(UiPointerTest, TopmostButtonUnderThePointerTakesThePress) {
    struct Case {
        const char* name;
        std::function<void(Clickable& b)> setup;
        int clicksA;
        int clicksB;
        bool taken;
    };
    // Each setup changes only B, with three possible outcomes: B clicks, the press passes through
    // to A, or B swallows it and neither clicks. The press counts as taken in all three.
    const std::vector<Case> cases = {
        {"later sibling wins", [](Clickable&) {}, 0, 1, true},
        {"inactive one is ignored", [](Clickable& x) { x.object->SetActive(false); }, 1, 0, true},
        {"non-interactable blocks without clicking",
         [](Clickable& x) { x.button->interactable = false; }, 0, 0, true},
        {"disabled button component still blocks with its image",
         [](Clickable& x) { x.button->SetEnabled(false); }, 0, 0, true},
        {"image that is no raycast target lets it through",
         [](Clickable& x) { x.image->raycastTarget = false; }, 1, 0, true},
        {"group that does not block lets it through",
         [](Clickable& x) { x.object->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1, 0,
         true},
        {"non-interactable group blocks without clicking",
         [](Clickable& x) { x.object->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = MakeCanvas(c.name);
        MakePair(root);
        c.setup(b);
        EXPECT_EQ(Click(OVERLAP), c.taken);
        EXPECT_EQ(a.clicks, c.clicksA);
        EXPECT_EQ(b.clicks, c.clicksB);
        // Every case puts its pair at the same place, so the old canvas is hidden to keep its
        // buttons from taking the next case's press.
        root->SetActive(false);
    }
    EXPECT_FALSE(Click(NOWHERE));
}

TEST_F(UiPointerTest, ClickOnlyWhenReleasedOverTheButtonThatWasPressed) {
    MakePair(canvas);

    ui->PointerDown(ONLY_B.x, ONLY_B.y);
    EXPECT_TRUE(ui->PointerUp(NOWHERE.x, NOWHERE.y)) << "the press belonged to the UI";
    ui->PointerDown(ONLY_B.x, ONLY_B.y);
    ui->PointerUp(ONLY_A.x, ONLY_A.y);
    // A press that began on nothing stays outside the UI, so releasing it over B neither reports
    // as taken nor clicks.
    EXPECT_FALSE(ui->PointerDown(NOWHERE.x, NOWHERE.y));
    EXPECT_FALSE(ui->PointerUp(ONLY_B.x, ONLY_B.y));
    EXPECT_EQ(a.clicks, 0);
    EXPECT_EQ(b.clicks, 0);

    // Leaving and coming back while held still clicks.
    ui->PointerDown(ONLY_B.x, ONLY_B.y);
    ui->PointerMove(NOWHERE.x, NOWHERE.y);
    ui->PointerMove(ONLY_B.x, ONLY_B.y);
    ui->PointerUp(ONLY_B.x, ONLY_B.y);
    EXPECT_EQ(b.clicks, 1);

    // A label over the button is hit first; the press goes up to the button that holds it.
    GameObject* label = b.object->CreateChild("label");
    // Stretched over all of B, so the label lies under any point that would hit the button.
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->AddComponent<Text>()->text = "GO";
    EXPECT_EQ(ui->Raycast(ONLY_B.x, ONLY_B.y), label);
    Click(ONLY_B);
    EXPECT_EQ(b.clicks, 2);
}

TEST_F(UiPointerTest, ButtonLookFollowsHoverPressAndInteractable) {
    MakePair(canvas);
    // Green at one half shows that the tint multiplies the image's colour instead of replacing it.
    // Blue is zero whatever the tint, so expectTint leaves it out.
    b.image->color = {1.0f, 0.5f, 0.0f, 1.0f};
    const Button& bb = *b.button;
    auto expectTint = [&](const Vector4& tint, const char* when) {
        SCOPED_TRACE(when);
        const Vector4 c = QuadColor(1);
        EXPECT_NEAR(c.x, tint.x, 1e-5f);
        EXPECT_NEAR(c.y, 0.5f * tint.y, 1e-5f);
        EXPECT_NEAR(c.w, tint.w, 1e-5f);
    };
    // The steps below form one sequence, each starting from the hover and press state the previous
    // one left, so their order matters.
    expectTint(bb.normalColor, "idle");
    ui->PointerMove(ONLY_B.x, ONLY_B.y);
    expectTint(bb.highlightedColor, "hovered");
    ui->PointerDown(ONLY_B.x, ONLY_B.y);
    EXPECT_TRUE(bb.isPressed());
    expectTint(bb.pressedColor, "held");
    ui->PointerMove(NOWHERE.x, NOWHERE.y);
    expectTint(bb.normalColor, "held but pointer away");
    ui->PointerMove(ONLY_B.x, ONLY_B.y);
    expectTint(bb.pressedColor, "held and back");
    ui->PointerUp(ONLY_B.x, ONLY_B.y);
    expectTint(bb.highlightedColor, "released, still over it");
    // Set while the pointer is still over the button and with no pointer event after it: the
    // disabled look wins over the highlight at the next draw.
    b.button->interactable = false;
    expectTint(bb.disabledColor, "not interactable");
    // The button's own image is untouched: the tint is applied when drawing.
    EXPECT_FLOAT_EQ(b.image->color.y, 0.5f);
}

// Writes the object's name and the event to the shared journal, so one list shows the order of
// calls across several objects.
class HoverProbe : public ComponentOf<HoverProbe>, public PointerHoverHandler {
  public:
    void OnPointerEnter(const PointerEventData&) override {
        enginetest::Journal().push_back(gameObject()->name + " enter");
    }
    void OnPointerExit(const PointerEventData&) override {
        enginetest::Journal().push_back(gameObject()->name + " exit");
    }
};

TEST_F(UiPointerTest, HoverEnterAndExitReachTheHitObjectAndItsParents) {
    GameObject* panel = Box(canvas, "panel", {0, 0}, {1000, 1000});
    panel->AddComponent<Image>();
    panel->AddComponent<HoverProbe>();
    GameObject* icon = Box(panel, "icon", {100, 100}, {200, 200});
    icon->AddComponent<Image>();
    icon->AddComponent<HoverProbe>();
    auto& journal = enginetest::Journal();
    journal.clear();

    const Vector2 onIcon = Px(150, 150), onPanel = Px(800, 800);
    ui->PointerMove(onIcon.x, onIcon.y);
    // One pixel is two canvas units, still inside the icon, so this move must add no entry.
    ui->PointerMove(onIcon.x + 1, onIcon.y);
    // Only the icon is left here. The panel was already entered as the icon's parent, so it gets
    // neither an exit nor a second enter.
    ui->PointerMove(onPanel.x, onPanel.y);
    ui->PointerMove(NOWHERE.x, NOWHERE.y);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"panel enter", "icon enter", "icon exit", "panel exit"}));
}

TEST_F(UiPointerTest, AHigherSortOrderCanvasTakesThePointerAndDrawsLast) {
    // The overlay comes first in the hierarchy; its sort order still puts it on top.
    GameObject* overlay = canvas;
    overlay->GetComponent<Canvas>()->sortOrder = 1;
    GameObject* back = MakeCanvas("back", 0);
    Clickable top, bottom;
    MakeButton(bottom, back, "bottom", {100, 100}, {400, 200});
    MakeButton(top, overlay, "top", {100, 100}, {400, 200});
    // Blue has no red in it, so the red channel tells the two buttons apart in the draw list.
    top.image->color = {0, 0, 1, 1};

    Click(ONLY_A);
    EXPECT_EQ(top.clicks, 1);
    EXPECT_EQ(bottom.clicks, 0);
    // The blue overlay button is drawn second, over the white one.
    EXPECT_FLOAT_EQ(QuadColor(0).x, 1.0f);
    EXPECT_FLOAT_EQ(QuadColor(1).x, 0.0f);
}

TEST_F(UiPointerTest, ObjectsGoneBetweenPressAndReleaseAreForgotten) {
    MakePair(canvas);
    // Pressed, then destroyed and freed before the release: nothing is told and nothing clicks.
    ui->PointerDown(ONLY_B.x, ONLY_B.y);
    // From here on the pointers in b are stale and must not be used.
    Destroy(b.object);
    Frames(1);
    ui->PointerUp(ONLY_B.x, ONLY_B.y);
    ui->PointerMove(ONLY_A.x, ONLY_A.y);

    // A click that hides its own button: the next press at the same place reaches what is under it.
    a.button->onClick.Add([this] { a.object->SetActive(false); });
    Clickable under;
    MakeButton(under, canvas, "under", {100, 100}, {100, 100});
    // Created last, it would lie on top of A; as first sibling it is covered by A until A hides
    // itself.
    under.object->transform()->SetAsFirstSibling();
    Click(ONLY_A);
    EXPECT_EQ(a.clicks, 1);
    EXPECT_FALSE(a.button->isPointerInside()) << "hiding the button cleared its hover";
    Click(ONLY_A);
    EXPECT_EQ(under.clicks, 1);
    EXPECT_EQ(a.clicks, 1);
}

TEST_F(UiPointerTest, CopiedButtonTintsItsOwnCopiedGraphic) {
    std::unique_ptr<GameObject> tmpl = GameObject::CreateTemplate("button");
    Place(tmpl.get(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    GameObject* face = tmpl->CreateChild("face");
    Place(face, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* faceImage = face->AddComponent<Image>();
    // The button sits on the root but tints an image on its child, so a copy must point to its own
    // child's image and not to the template's.
    tmpl->AddComponent<Button>()->targetGraphic = faceImage;

    GameObject* copy = Instantiate(*tmpl, canvas->transform());
    auto* copyButton = copy->GetComponent<Button>();
    EXPECT_EQ(copyButton->targetGraphic,
              copy->transform()->GetChild(0)->gameObject()->GetComponent<Image>());
    int clicks = 0;
    copyButton->onClick.Add([&clicks] { ++clicks; });
    // The template's rectangle matches A's, so ONLY_A falls on the copy. The face takes the hit
    // and the press goes up to the button on its parent.
    Click(ONLY_A);
    EXPECT_EQ(clicks, 1);
    ui->PointerDown(ONLY_A.x, ONLY_A.y);
    // The face has the default colour, so its red is the tint's own. A copy that still tinted the
    // template's image would draw its face without the pressed tint.
    EXPECT_FLOAT_EQ(QuadColor(0).x, copyButton->pressedColor.x);
}

}  // namespace
