// The game-over capture in the real scene over the null render device and a scripted platform:
// the main camera drawn once into a reused target, the picture on the card, and the report of a
// new best score that opens the leaderboard display when it is accepted.
#include <gtest/gtest.h>

#include <memory>

#include "common/ScriptedGameServices.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/backends/null/NullRenderDevice.h"
#include "engine/ui/RawImage.h"
#include "tests/game/SceneFixture.h"
#include "ui/ScoreManager.h"
#include "ui/ScreenshotSharer.h"
#include "ui/ShareUIController.h"
#include "ui/UIManager.h"

namespace {

class ScreenshotSharerTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        beforeInit = [this](app::GameSession& s) { s.UseGameServices(std::move(owned)); };
    }
    // A program start clears the events, so the count is subscribed after it.
    void Start(uint64_t seed) {
        StartPlaying(seed);
        captures = ScreenshotSharer::Captured.Subscribe([this] { ++captured; });
    }
    void TearDown() override {
        captures.Reset();
        SceneTest::TearDown();
    }

    // Plays, ends the run and waits past the half second before the capture.
    void PlayAndDie(int score) {
        ScoreManager::Instance()->AddScore(score);
        manager().GameOver();
        Seconds(0.6);
    }
    ScreenshotSharer& sharer() { return *ScreenshotSharer::Instance(); }
    ShareUIController& card() { return *manager().uiManager->shareUIController; }
    engine::NullRenderDevice& device() { return *session->nullRender(); }

    std::unique_ptr<ScriptedGameServices> owned = std::make_unique<ScriptedGameServices>();
    ScriptedGameServices* platform = owned.get();
    engine::Subscription captures;
    int captured = 0;
};

TEST_F(ScreenshotSharerTest, AGameOverWithoutANewBestCapturesAndShowsThePictureWithoutAReport) {
    storedBefore.push_back({ScoreManager::HIGHSCORE, 1'000'000});
    Start(3);
    ASSERT_EQ(sharer().CapturedScreenshot(), nullptr);
    PlayAndDie(10);

    EXPECT_EQ(captured, 1);
    const engine::Texture2D* picture = sharer().CapturedScreenshot();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), engine::Screen::width());
    EXPECT_EQ(picture->height(), engine::Screen::height());
    EXPECT_EQ(picture->format(), engine::Texture2D::Format::RGB24);
    EXPECT_EQ(device().TextureSize(picture->id()), glm::ivec2(picture->width(), picture->height()));
    // The main camera alone, into the target, and then back on the screen.
    EXPECT_EQ(device().CameraRenders(), 1);
    EXPECT_NE(device().LastCameraRendered().target, engine::SCREEN_TARGET);
    EXPECT_EQ(engine::Camera::main()->targetTexture(), engine::SCREEN_TARGET);

    EXPECT_TRUE(platform->reports.empty());
    EXPECT_EQ(platform->displayRequests, 0);
    EXPECT_EQ(card().ImgTex(), picture);
    EXPECT_TRUE(card().gameObject()->activeInHierarchy());
    EXPECT_FALSE(card().noImageMsg->activeSelf());
}

TEST_F(ScreenshotSharerTest, ANewBestIsReportedOnceAndOpensTheDisplayOnlyWhenAccepted) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        owned = std::make_unique<ScriptedGameServices>();
        platform = owned.get();
        platform->reportsSucceed = accepted;
        Start(3);
        PlayAndDie(250);
        ASSERT_EQ(platform->reports.size(), 1u);
        EXPECT_EQ(platform->reports[0].first, 250);
        EXPECT_EQ(platform->reports[0].second, "leaderboard_best_score");
        EXPECT_EQ(platform->displayRequests, accepted ? 1 : 0);
        EXPECT_TRUE(card().gameObject()->activeInHierarchy());
        session.reset();
    }
}

TEST_F(ScreenshotSharerTest, ASecondGameOverReusesTheTargetAndThePicture) {
    Start(3);
    PlayAndDie(40);
    const engine::Texture2D* first = sharer().CapturedScreenshot();
    const engine::RenderTargetId target = device().LastCameraRendered().target;
    const size_t targets = device().RenderTargetCount();
    const size_t textures = device().TextureCount();

    manager().RestartGame(0.2f);
    Seconds(0.5);
    ASSERT_EQ(loads(), 2);
    PlayAndDie(20);
    EXPECT_EQ(captured, 2);
    EXPECT_EQ(device().CameraRenders(), 2);
    EXPECT_EQ(device().LastCameraRendered().target, target);
    EXPECT_EQ(sharer().CapturedScreenshot(), first);
    EXPECT_EQ(device().RenderTargetCount(), targets);
    EXPECT_EQ(device().TextureCount(), textures);
    // The new scene's card previews the picture of the new run.
    EXPECT_EQ(card().ImgTex(), first);
}

}  // namespace
