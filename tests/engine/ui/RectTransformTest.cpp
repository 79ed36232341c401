// Layout of UI rectangles: stretch anchors, pivots, nesting, local scale, and moving a pivot to a
// pixel.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;
using uitest::ExpectRect;

namespace {

class RectTransformTest : public uitest::UiTest {};

// The 540x960 screen is half the 1080x1920 reference, so a canvas unit is half a pixel and the
// canvas's centre, (540, 960) in canvas units, is the pivot its direct children measure from.
TEST_F(RectTransformTest, AnchorsPivotAndNestingGiveHandComputedRects) {
    GameObject* panel = canvas->CreateChild("panel");
    RectTransform* panelRt = Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200});
    GameObject* header = canvas->CreateChild("header");
    RectTransform* headerRt = Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 200});
    GameObject* badge = canvas->CreateChild("badge");
    RectTransform* badgeRt =
        Place(badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, -50}, {200, 80});
    GameObject* footer = canvas->CreateChild("footer");
    RectTransform* footerRt = Place(footer, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {-200, 150});
    GameObject* corner = panel->CreateChild("corner");
    RectTransform* cornerRt = Place(corner, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});

    // A stretched rect is the parent's minus the margins, measured about its own pivot.
    ExpectRect(panelRt->rect(), -490, -860, 980, 1720);
    ExpectRect(panelRt->GetWorldRect(), 50, 100, 980, 1720);
    ExpectRect(panelRt->GetScreenRect(), 25, 50, 490, 860);
    // Stretched across the top, hanging from its top edge 20 units below the canvas's top.
    ExpectRect(headerRt->GetWorldRect(), 0, 1700, 1080, 200);
    ExpectRect(headerRt->GetScreenRect(), 0, 10, 540, 100);
    // Pivot at the bottom right: the rect extends left and up from the anchored point.
    ExpectRect(badgeRt->GetWorldRect(), 440, 910, 200, 80);
    // Stretched along the bottom with the pivot at the left: the shortfall all comes off the right.
    ExpectRect(footerRt->GetWorldRect(), 0, 0, 880, 150);
    // Anchored to the panel's bottom-left corner, which is itself inset by the panel's margins.
    ExpectRect(cornerRt->GetWorldRect(), 60, 120, 100, 50);
    ExpectRect(cornerRt->GetScreenRect(), 30, 875, 50, 25);
    EXPECT_EQ(cornerRt->canvas(), canvas->GetComponent<Canvas>());
}

TEST_F(RectTransformTest, LocalScaleGrowsFromThePivotAndCarriesToChildren) {
    GameObject* box = canvas->CreateChild("box");
    RectTransform* boxRt = Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    box->transform()->SetLocalScale({2.0f, 0.5f, 1.0f});
    GameObject* tag = box->CreateChild("tag");
    RectTransform* tagRt = Place(tag, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {10, 10});

    ExpectRect(boxRt->GetWorldRect(), 440, 935, 200, 50);
    // The child hangs off the scaled box's top-right corner and is scaled with it.
    ExpectRect(tagRt->GetWorldRect(), 640, 985, 20, 5);
    // rect() stays in the object's own units.
    ExpectRect(boxRt->rect(), -50, -50, 100, 100);
}

TEST_F(RectTransformTest, ObjectsWithoutARectTransformPassTheirParentsRectThrough) {
    GameObject* group = canvas->CreateChild("plain group");
    GameObject* inner = group->CreateChild("inner");
    RectTransform* rt = Place(inner, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300});
    ExpectRect(rt->GetWorldRect(), 0, 0, 1080, 300);
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnThePixel) {
    GameObject* panel = canvas->CreateChild("panel");
    Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200});
    GameObject* mark = panel->CreateChild("mark");
    RectTransform* rt = Place(mark, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});

    rt->SetScreenPosition({270, 480});
    // The screen's centre is the panel's pivot, 490 and 860 units from its bottom-left anchor.
    EXPECT_NEAR(rt->anchoredPosition.x, 490.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 860.0f, 1e-3f);
    EXPECT_NEAR(rt->GetScreenPosition().x, 270.0f, 1e-3f);
    EXPECT_NEAR(rt->GetScreenPosition().y, 480.0f, 1e-3f);
    ExpectRect(rt->GetScreenRect(), 270, 455, 50, 25);
    EXPECT_TRUE(rt->ContainsScreenPoint({270, 479}));
    EXPECT_FALSE(rt->ContainsScreenPoint({269, 479}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsWorksForStretchedAndPointAnchors) {
    GameObject* panel = canvas->CreateChild("panel");
    RectTransform* stretched = Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200});
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(stretched->sizeDelta.x, -580.0f, 1e-3f);
    ExpectRect(stretched->GetWorldRect(), 290, 100, 500, 1720);

    GameObject* box = canvas->CreateChild("box");
    RectTransform* point = Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    point->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 1333.3f);
    EXPECT_NEAR(point->rect().height, 1333.3f, 1e-3f);
}

}  // namespace
