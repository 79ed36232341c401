// The share panel in the real scene, headless: the preview's layout from the scene's sizes, the
// format buttons, and what sharing hands on in each format.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/backends/null/RecordingShareTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/SceneFixture.h"
#include "ui/ScoreManager.h"
#include "ui/ScreenshotSharer.h"
#include "ui/ShareUIController.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace {

using Format = ShareUIController::ImageFormat;

// Checks how the share panel sizes its preview, switches between picture and clip, and what it
// passes to the share target. The recording target goes in through beforeInit, which moves its
// ownership into the session, while a plain pointer stays behind for the checks. DieAndShowTheCard
// ends a run to get a real picture; tests that need none, or bring their own, start play and use
// the panel directly. Buttons are pressed by operation name through the session.
class ShareUIControllerTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The move empties the member, so it serves one session start in each test.
        beforeInit = [this](app::GameSession& s) { s.UseShareTarget(std::move(owned)); };
    }
    // A run ended and its card up, with the picture of the run.
    void DieAndShowTheCard() {
        StartPlaying(4);
        manager().GameOver();
        // The capture comes half a second after the game over, so 0.6 seconds leave time for the
        // picture to reach the card.
        Seconds(0.6);
        ASSERT_TRUE(card().gameObject()->activeInHierarchy());
        ASSERT_NE(card().ImgTex(), nullptr);
    }
    ShareUIController& card() { return *manager().uiManager->shareUIController; }
    bool Op(const char* name) { return session->RunUiOperation(name); }
    engine::Vector2 ContainerSize() { return card().containerRT->rect().size(); }

    std::unique_ptr<engine::RecordingShareTarget> owned =
        std::make_unique<engine::RecordingShareTarget>();
    // Members are initialised in the order they are declared, so this has to stand below the
    // owner. Moving the unique_ptr does not move the object, and the pointer holds as long as the
    // session keeps the target.
    engine::RecordingShareTarget* shares = owned.get();
};

TEST_F(ShareUIControllerTest, ThePreviewFitsThePictureToTheContainersFixedSide) {
    DieAndShowTheCard();
    const engine::Vector2 scene = card().containerRTScale;
    // Both sides become floats so that the ratio below is not an integer division, which would
    // give 0 for a portrait picture.
    const auto w = static_cast<float>(card().ImgTex()->width());
    const auto h = static_cast<float>(card().ImgTex()->height());
    // The scene's own sizes are taken at creation: the preview and the container match.
    EXPECT_EQ(card().staticRectImageScale, scene);
    // AutoHeight keeps the width: the height follows the picture's shape, both grown 2.5 times.
    EXPECT_NEAR(ContainerSize().x, scene.x * 2.5f, 0.01f);
    EXPECT_NEAR(ContainerSize().y, scene.x / (w / h) * 2.5f, 0.01f);
    // The factor takes the picture's pixels to the container's width. A width of 300 and a picture
    // 1080 wide give 0.278, and 0.694 once grown 2.5 times.
    const float factor = scene.x / w;
    EXPECT_NEAR(card().staticImage->transform()->localScale().x, 2.5f * factor, 1e-5f);
    EXPECT_EQ(card().staticImage->sprite.texture, card().ImgTex()->id());
    EXPECT_TRUE(engine::Debug::Contains("playerPos = ("));
    EXPECT_TRUE(engine::Debug::Contains("scaleFactor = "));
}

TEST_F(ShareUIControllerTest, APortraitPictureInAutoHeightGrowsTheContainerAsTheScreenIs) {
    // 1080 x 1920 with a container of 300 x 400 in the scene: (300, 533.3) x 2.5.
    StartPlaying(4);
    ShareUIController& panel = card();
    // Sizes, mode and picture are set before the panel is switched on, because activation is what
    // lays it out. That is also why it goes off and on again around the change of mode.
    panel.containerRTScale = {300.0f, 400.0f};
    panel.staticRectImageScale = {300.0f, 400.0f};
    panel.scaleMode = ShareUIController::ScaleMode::AutoHeight;
    engine::Texture2D picture(1080, 1920, engine::Texture2D::Format::RGB24, false);
    panel.SetImgTex(&picture);
    panel.gameObject()->SetActive(true);
    EXPECT_NEAR(ContainerSize().x, 750.0f, 0.01f);
    EXPECT_NEAR(ContainerSize().y, 1333.33f, 0.01f);
    panel.gameObject()->SetActive(false);
    panel.scaleMode = ShareUIController::ScaleMode::AutoWidth;
    panel.gameObject()->SetActive(true);
    // AutoWidth keeps the height instead: 400 x 1080 / 1920 is 225, and both sides grown 2.5 times
    // give 562.5 x 1000.
    EXPECT_NEAR(ContainerSize().x, 400.0f * 1080.0f / 1920.0f * 2.5f, 0.01f);
    EXPECT_NEAR(ContainerSize().y, 1000.0f, 0.01f);
    // The picture is a local of this test while the panel lives on in the session, so the panel
    // has to let go of the pointer first.
    panel.SetImgTex(nullptr);
}

TEST_F(ShareUIControllerTest, SharingAPngSendsTheSubjectAndBodyWithThePicture) {
    DieAndShowTheCard();
    ASSERT_EQ(card().ImageType(), Format::PNG);
    ASSERT_TRUE(Op("SharePreview"));
    ASSERT_EQ(shares->SharedItems().size(), 1u);
    EXPECT_EQ(shares->SharedItems()[0].text, card().body);
    // Compares the pixels themselves, so an empty or different picture would fail.
    EXPECT_EQ(shares->SharedItems()[0].picture, card().ImgTex()->pixels());
    EXPECT_TRUE(engine::Debug::Contains("Sharing feature requires Pellwick plugin."));
    ASSERT_NE(Toast::Instance(), nullptr);
    EXPECT_TRUE(Toast::Instance()->IsShown());
    EXPECT_NE(Toast::Instance()->LastMessage().find(card().subject), std::string::npos);
    // A tenth of a second past the toast's own time, so the check does not fall on the boundary.
    Seconds(Toast::SHOWN_SECONDS + 0.1);
    EXPECT_FALSE(Toast::Instance()->IsShown());
}

TEST_F(ShareUIControllerTest, TheGifViewSaysThereIsNoClipAndSharingOnlyLogs) {
    DieAndShowTheCard();
    Frames(1);
    EXPECT_EQ(card().pngButtonImage->color, card().buttonEnableColor);
    EXPECT_EQ(card().gifButtonImage->color, card().buttonDisableColor);
    ASSERT_TRUE(Op("SelectGifPreview"));
    EXPECT_EQ(card().ImageType(), Format::GIF);
    EXPECT_FALSE(card().staticImage->gameObject()->activeSelf());
    EXPECT_TRUE(card().clipPlayer->activeSelf());
    EXPECT_FALSE(card().noClipMsg->activeSelf()) << "the message comes a frame later";
    Frames(1);
    EXPECT_TRUE(card().noClipMsg->activeSelf());
    EXPECT_EQ(card().gifButtonImage->color, card().buttonEnableColor);
    EXPECT_EQ(card().pngButtonImage->color, card().buttonDisableColor);
    // A plain toggle would go back to PNG on this second press.
    ASSERT_TRUE(Op("SelectGifPreview"));
    EXPECT_EQ(card().ImageType(), Format::GIF) << "its own button keeps the format";

    ASSERT_TRUE(Op("SharePreview"));
    // A picture is on the card, so an empty list shows that the GIF format does not fall back to
    // sending the PNG.
    EXPECT_TRUE(shares->SharedItems().empty());
    EXPECT_TRUE(engine::Debug::Contains("Sharing feature requires Pellwick Pro plugin."));

    ASSERT_TRUE(Op("SelectPngPreview"));
    EXPECT_TRUE(card().staticImage->gameObject()->activeSelf());
    EXPECT_FALSE(card().clipPlayer->activeSelf());
}

TEST_F(ShareUIControllerTest, WithoutAPictureTheCardSaysSoAndNothingIsShared) {
    StartPlaying(4);
    ShareUIController& panel = card();
    ASSERT_TRUE(Op("ShowShareUI"));  // no run has ended: no picture yet
    ASSERT_TRUE(panel.gameObject()->activeInHierarchy());
    EXPECT_TRUE(panel.noImageMsg->activeSelf());
    // The operation itself still returns true; the failure shows in the empty target and the log.
    ASSERT_TRUE(Op("SharePreview"));
    EXPECT_TRUE(shares->SharedItems().empty());
    EXPECT_TRUE(engine::Debug::Contains("SharePNG failed: no captured screenshot."));
}

TEST_F(ShareUIControllerTest, DisabledSharingNeverShowsThePanelButStillCaptures) {
    StartPlaying(4);
    // Set before the run ends, so that the capture happens with sharing already off.
    ScreenshotSharer::Instance()->disableSharing = true;
    manager().GameOver();
    // The same wait that brings the card up in the other tests, so its absence is not just a
    // matter of being early.
    Seconds(0.6);
    EXPECT_NE(ScreenshotSharer::Instance()->CapturedScreenshot(), nullptr);
    EXPECT_FALSE(card().gameObject()->activeInHierarchy());
}

}  // namespace
