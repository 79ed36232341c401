// The game-services wrapper in the real scene, over a scripted platform: set-up on every load,
// one sign-in per program run whatever its answer, the leaderboard display, the board's turn.
#include <gtest/gtest.h>

#include <memory>

#include "common/ScriptedGameServices.h"
#include "common/Social.h"
#include "engine/GameObject.h"
#include "services/GoogleService.h"
#include "tests/game/SceneFixture.h"

namespace {

// Counts what the wrapper asks of a scripted platform at start-up, after a refused sign-in, over a
// scene reload and from the ranking button. The platform is created with the fixture, so a test
// can set its answers through the raw pointer before StartSession. The beforeInit hook then moves
// it into the session, which leaves owned empty, so each test can start only one session with it.
class GoogleServiceTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        beforeInit = [this](app::GameSession& s) { s.UseGameServices(std::move(owned)); };
    }

    int LiveWrappers() {
        int count = 0;
        for (const auto& root : session->engine().world().roots()) {
            // Destroyed roots are skipped, so a copy that has removed itself is not counted even
            // if it is still listed.
            if (root->name == "GoogleService" && !root->IsDestroyed()) ++count;
        }
        return count;
    }
    GoogleService& wrapper() {
        GoogleService* google = GoogleService::Instance();
        EXPECT_NE(google, nullptr);
        return *google;
    }

    std::unique_ptr<ScriptedGameServices> owned = std::make_unique<ScriptedGameServices>();
    // Must stay declared after owned: members are initialised in declaration order, and this one
    // reads owned.
    ScriptedGameServices* platform = owned.get();
};

TEST_F(GoogleServiceTest, TheStartSetsThePlatformUpAndSignsInOnce) {
    StartSession();
    Frames(2);
    EXPECT_EQ(platform->initializeCount, 1);
    EXPECT_TRUE(platform->debugLogEnabled);
    EXPECT_EQ(Social::Active(), platform);
    EXPECT_EQ(platform->signInRequests, 1);
    EXPECT_TRUE(platform->signedIn);
    // Stays true after the answer has arrived, so it marks that a sign-in was requested, not that
    // one is pending.
    EXPECT_TRUE(wrapper().bWaitingForAuth);
}

TEST_F(GoogleServiceTest, APlayerAlreadySignedInIsNotAskedAgain) {
    platform->signedIn = true;
    StartSession();
    Frames(2);
    EXPECT_EQ(platform->signInRequests, 0);
    EXPECT_FALSE(wrapper().bWaitingForAuth);
}

TEST_F(GoogleServiceTest, AFailedSignInIsNotRetriedInTheSameRun) {
    platform->signInSucceeds = false;
    StartSession();
    Frames(2);
    ASSERT_EQ(platform->signInRequests, 1);
    EXPECT_FALSE(platform->signedIn);
    // A second attempt by hand; the request count must stay at 1.
    wrapper().doAutoLogin();
    Frames(2);
    EXPECT_EQ(platform->signInRequests, 1);
}

TEST_F(GoogleServiceTest, AReloadedSceneSetsUpAgainButItsCopyRemovesItselfAndSignsNobodyIn) {
    StartPlaying(7);
    GoogleService* first = &wrapper();
    EXPECT_FALSE(first->isCanShowAds) << "the first start screen's board has had its turn";
    manager().GameOver();
    manager().RestartGame(0.2f);
    Seconds(0.5);
    ASSERT_EQ(loads(), 2);
    EXPECT_EQ(GoogleService::Instance(), first);
    EXPECT_EQ(LiveWrappers(), 1);
    // Each scene load initialises the platform, while the sign-in count stays at 1 for the run.
    EXPECT_EQ(platform->initializeCount, 2);
    EXPECT_EQ(platform->signInRequests, 1);
    EXPECT_FALSE(first->isCanShowAds);
}

TEST_F(GoogleServiceTest, TheRankingButtonOpensTheDisplay) {
    StartSession();
    Frames(2);
    ASSERT_TRUE(session->RunUiOperation("ShowLeaderboardUI"));
    EXPECT_EQ(platform->displayRequests, 1);
}

}  // namespace
