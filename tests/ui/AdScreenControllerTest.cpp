// The desktop network's ads on the game's own screen, in the real scene: the interstitial card
// closes only after its button shows, the clip pays only when watched to its end, and both hold
// the game still with its music ducked while they are up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/LocalAdNetwork.h"
#include "engine/settings/PlayerPrefs.h"
#include "services/GoogleAds.h"
#include "tests/game/SceneFixture.h"
#include "ui/AdScreenController.h"
#include "ui/CoinManager.h"
#include "ui/DailyRewardController.h"
#include "ui/UIManager.h"

namespace {

// Plays the real scene with ads switched on and checks the ad screen from outside, through visible
// elements, stopped time, ducked music and coins. Each test calls StartScene first, then moves
// time on with Seconds and Frames, since ads load and buttons appear only as time passes. Closing
// and skipping go through the same UI methods in and out of their allowed time, so the refusals
// are checked as well.
class AdScreenTest : public gametest::SceneTest {
  protected:
    // The start screen, with the scene's ads loaded on the desktop's network.
    void StartScene() {
        adsOn = true;
        storedBefore.push_back({"KORMI_TUTORIAL_AUTO_DISPLAY", 1});
        StartSession();
        // Time for the first ad to load. A failed ASSERT leaves only this helper, not the test
        // that called it.
        Seconds(2.0);
        ASSERT_TRUE(GoogleAds::Instance()->interstitialAd()->IsLoaded());
    }

    UIManager& ui() { return *manager().uiManager; }
    AdScreenController& screen() { return *ui().adScreen; }
    bool Visible(const std::string& element) {
        const std::vector<std::string> shown = ui().VisibleElements();
        return std::find(shown.begin(), shown.end(), element) != shown.end();
    }
    int ViewsToday() {
        const std::string record =
            engine::PlayerPrefs::GetString(DailyRewardController::REWARD_OF_WATCH_TIME_PPK);
        // The count follows the first comma, so a record ending in ",2" gives 2. An empty record
        // makes stoi throw, so call this only after a view has been recorded.
        return std::stoi(record.substr(record.find(',') + 1));
    }
    bool TimeStopped() { return session->engine().timeStopped(); }
};

TEST_F(AdScreenTest, TheInterstitialHoldsTheGameOverUntilItsCloseButtonIsPressed) {
    StartScene();
    manager().StartGame();
    Seconds(0.5);
    manager().GameOver();
    Seconds(0.6);
    ASSERT_TRUE(screen().IsInterstitialShown());
    EXPECT_TRUE(Visible("adScreen"));
    EXPECT_TRUE(TimeStopped());
    EXPECT_TRUE(SoundManager::Instance()->IsMusicDucked());

    // About 3.1 seconds after the game over, the button is still hidden; one more second brings it
    // out. Its delay has to run on while the game's time is stopped.
    Seconds(2.5);
    EXPECT_FALSE(screen().closeBtn->activeSelf());
    ui().CloseAd();
    Frames(2);
    EXPECT_TRUE(screen().IsInterstitialShown()) << "no closing before the button shows";

    Seconds(1.0);
    EXPECT_TRUE(screen().closeBtn->activeSelf());
    // The card is still up here, so this shows that the game-over screen waits for the close.
    EXPECT_FALSE(Visible("shareUI"));
    ui().CloseAd();
    Frames(2);
    EXPECT_FALSE(screen().IsShowing());
    EXPECT_FALSE(TimeStopped());
    EXPECT_FALSE(SoundManager::Instance()->IsMusicDucked());
    EXPECT_TRUE(Visible("shareUI")) << "the game-over screen comes after the card";
    EXPECT_FALSE(GoogleAds::Instance()->isCanFrontAds());
}

TEST_F(AdScreenTest, AClipWatchedToItsEndPaysAndASkippedOneOnlyCounts) {
    StartScene();
    DailyRewardController::Instance()->rewardIntervalHours = 0;
    // One second instead of hours between rewards, so that a small step of the clock allows the
    // second clip.
    DailyRewardController::Instance()->rewardIntervalSeconds = 1;
    const int coins = CoinManager::Instance->Coins();

    ui().WatchRewardedAd();
    ASSERT_TRUE(screen().IsVideoShown());
    EXPECT_TRUE(TimeStopped());
    Seconds(4.0);
    ui().SkipAd();
    Frames(1);
    EXPECT_TRUE(screen().IsVideoShown()) << "no skipping in the first five seconds";
    // Plays the rest of the clip and a little over: a 30-second clip would need 26.1 more after
    // the first 4.
    Seconds(screen().videoSeconds - 4.0 + 0.1);
    EXPECT_FALSE(screen().IsShowing());
    EXPECT_FALSE(TimeStopped());
    EXPECT_TRUE(Visible("rewardUI"));
    // Leaves the reward time to be paid before the coins are compared.
    Seconds(6.0);
    EXPECT_EQ(CoinManager::Instance->Coins(), coins + 10);
    EXPECT_EQ(ViewsToday(), 1);

    ui().HideRewardUI();
    // Two seconds on the clock pass the one-second interval set above.
    clock->Advance(2 * engine::Ticks::PER_SECOND);
    Seconds(2.0);  // the next video loads
    ui().WatchRewardedAd();
    ASSERT_TRUE(screen().IsVideoShown());
    // Just past the five seconds in which skipping is refused.
    Seconds(5.1);
    ASSERT_TRUE(screen().skipBtn->activeSelf());
    ui().SkipAd();
    Seconds(1.0);
    EXPECT_FALSE(screen().IsShowing());
    EXPECT_FALSE(Visible("rewardUI"));
    // Still the first clip's 10 coins, while the view count rises to 2: a skipped clip uses up a
    // view but pays nothing.
    EXPECT_EQ(CoinManager::Instance->Coins(), coins + 10);
    EXPECT_EQ(ViewsToday(), 2);
}

}  // namespace
