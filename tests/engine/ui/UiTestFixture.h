// A canvas on a 540x960 screen and helpers to hang rectangles, images and buttons under it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/EngineFixture.h"

namespace uitest {

// Gives UI tests a UiSystem and one canvas on a small fixed screen, with helpers that build on
// each other: MakeButton uses Box, and Box uses Place. Positions and sizes go in as canvas units
// from the parent's bottom left, and ExpectRect compares the resulting rectangles within a small
// tolerance.
inline void ExpectRect(const engine::UiRect& r, float x, float y, float w, float h,
                       float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h,
                       float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

class UiTest : public enginetest::EngineTest {
  protected:
    // Half the 1080x1920 reference in both directions, so one canvas unit is half a pixel. The
    // pixel numbers written out in the tests depend on this.
    static constexpr int SCREEN_W = 540;
    static constexpr int SCREEN_H = 960;

    void SetUp() override {
        EngineTest::SetUp();
        // Needs the world, so the base SetUp runs first, and TearDown releases ui before the base
        // takes the world down.
        ui = std::make_unique<engine::UiSystem>(world());
        ui->SetScreenSize(SCREEN_W, SCREEN_H);
        canvas = MakeCanvas("Canvas");
    }
    void TearDown() override {
        ui.reset();
        EngineTest::TearDown();
    }

    engine::GameObject* MakeCanvas(std::string name, int sortOrder = 0) {
        engine::GameObject* o = world().CreateGameObject(std::move(name));
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortOrder = sortOrder;
        // Given to each canvas as well as to the UiSystem, so rectangles can be read without
        // running a frame.
        c->SetScreenSize(SCREEN_W, SCREEN_H);
        return o;
    }

    static engine::RectTransform* Place(engine::GameObject* o, engine::Vector2 anchorMin,
                                        engine::Vector2 anchorMax, engine::Vector2 pivot,
                                        engine::Vector2 position, engine::Vector2 size) {
        auto* rt = o->GetComponent<engine::RectTransform>();
        if (!rt) rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        // Added to the span between the anchors: with anchors 0 and 1 in a 1080 wide parent, -100
        // gives 980. With equal anchors it is the size itself.
        rt->sizeDelta = size;
        return rt;
    }

    // A rectangle whose bottom-left corner sits at `corner` in its parent's bottom-left-based
    // units.
    static engine::GameObject* Box(engine::GameObject* parent, std::string name,
                                   engine::Vector2 corner, engine::Vector2 size) {
        engine::GameObject* o = parent->CreateChild(std::move(name));
        Place(o, {0, 0}, {0, 0}, {0, 0}, corner, size);
        return o;
    }

    // The three pointers are unset until MakeButton fills them, and they own nothing.
    struct Clickable {
        engine::GameObject* object;
        engine::Button* button;
        engine::Image* image;
        int clicks = 0;
    };

    // An image with a button on it that counts its clicks; the counter lives in the caller's
    // struct.
    static void MakeButton(Clickable& out, engine::GameObject* parent, std::string name,
                           engine::Vector2 corner, engine::Vector2 size) {
        out.object = Box(parent, std::move(name), corner, size);
        out.image = out.object->AddComponent<engine::Image>();
        out.clicks = 0;
        out.button = out.object->AddComponent<engine::Button>();
        // The listener keeps this address, so the struct must stay where it is for as long as the
        // button can be clicked; a copy of it would not count.
        int* counter = &out.clicks;
        out.button->onClick.Add([counter] { ++*counter; });
    }

    std::unique_ptr<engine::UiSystem> ui;
    engine::GameObject* canvas = nullptr;
};

}  // namespace uitest
