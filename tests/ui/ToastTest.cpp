// The toast's box holds every line of its message, on a phone's screen and in a wide window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/null/NullRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/SceneFixture.h"
#include "ui/Toast.h"

namespace {

// Checks how the toast fits its box to a message. A test starts the scene on a render device with
// a chosen screen size, notes the box and font that the scene sets, shows a message and compares
// the result with those values and with the text sizes the device measures. The session gets only
// a raw pointer to the device, so the device must exist before StartSession and must not be
// replaced while that session lives.
class ToastTest : public gametest::SceneTest {
  protected:
    void Start(glm::ivec2 screen) {
        device = std::make_unique<engine::NullRenderDevice>(screen);
        beforeInit = [this](app::GameSession& s) { s.UseRenderDevice(device.get()); };
        StartSession();
        Frames(2);
        ASSERT_NE(Toast::Instance(), nullptr);
    }
    Toast& toast() { return *Toast::Instance(); }

    std::unique_ptr<engine::NullRenderDevice> device;
};

TEST_F(ToastTest, TheBoxHoldsEveryLineUnbrokenAndStaysOnTheScreen) {
    // At the scene's font this line is too wide for the 540 pixel phone, where the font has to
    // shrink, but it fits the 1280 pixel window.
    const std::string wide(120, 'W');
    const struct {
        const char* what;
        glm::ivec2 screen;
        std::string message;
        // What must change against the scene's own box and font; false is checked as well, so a
        // box that grows without need fails.
        bool wider, taller, smallerText;
    } cases[] = {
        {"one short line", {540, 960}, "Sharing did not work this time", false, false, false},
        {"a picture's two lines",
         {540, 960},
         "\"Undead Avenue\" copied to the clipboard\nPicture saved as 2026-12-26_07-12-07-copy.png",
         true,
         false,
         false},
        {"four lines", {540, 960}, "one\ntwo\nthree\nfour", false, true, false},
        {"a line wider than the phone", {540, 960}, wide, true, false, true},
        {"the same line in a wide window", {1280, 720}, wide, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.screen);
        // Read before Show, which may resize the box and the font.
        const engine::Vector2 sceneSize = toast().bubble->sizeDelta;
        const float sceneFont = toast().message->fontSize;
        Toast::Show(c.message);
        Frames(1);
        ASSERT_TRUE(toast().IsShown());

        const auto* canvas = toast().panel->GetComponent<engine::Canvas>();
        // Rects and font sizes are in canvas units while the device measures pixels, so both the
        // font and the text's rect are multiplied by this scale before they are compared.
        const float scale = canvas->scaleFactor();
        const engine::Rect box = toast().bubble->GetWorldRect();
        const engine::Rect text =
            toast().message->GetComponent<engine::RectTransform>()->GetWorldRect();
        EXPECT_GE(box.min().x, 0.0f);
        EXPECT_LE(box.max().x, canvas->size().x);
        // Each line as the renderer would draw it fits the text's width, so none breaks, and
        // all of them fit its height.
        std::istringstream lines(c.message);
        float height = 0.0f;
        for (std::string line; std::getline(lines, line);) {
            const glm::vec2 size =
                device->MeasureText(line, toast().message->fontSize * scale, toast().message->bold);
            EXPECT_LE(size.x, text.width * scale) << line;
            height += size.y;
        }
        EXPECT_LE(height, text.height * scale);
        EXPECT_EQ(toast().bubble->sizeDelta.x > sceneSize.x, c.wider);
        EXPECT_EQ(toast().bubble->sizeDelta.y > sceneSize.y, c.taller);
        EXPECT_EQ(toast().message->fontSize < sceneFont, c.smallerText);
        // The next Start replaces the device this session still points to, so the session has to
        // end first.
        session.reset();
    }
}

TEST_F(ToastTest, AShortMessageAfterALongOneGetsTheSceneBoxBack) {
    Start({540, 960});
    const engine::Vector2 sceneSize = toast().bubble->sizeDelta;
    const float sceneFont = toast().message->fontSize;
    // The long message widens the box and shrinks the font, and the second one follows with no
    // frame in between. It must be fitted from the scene's values, not from those the first
    // message left behind.
    Toast::Show(std::string(120, 'W') + "\nsecond line");
    Toast::Show("Done");
    EXPECT_EQ(toast().bubble->sizeDelta, sceneSize);
    EXPECT_EQ(toast().message->fontSize, sceneFont);
}

}  // namespace
