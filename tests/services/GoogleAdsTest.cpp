// The ads wrapper in the real scene over a scripted network: the game-over interstitial before
// the game-over screen and its cool-down, and rewarded videos that pay and count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ScriptedAdNetwork.h"
#include "common/ScriptedGameServices.h"
#include "engine/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "services/GoogleAds.h"
#include "tests/game/SceneFixture.h"
#include "ui/CoinManager.h"
#include "ui/DailyRewardController.h"
#include "ui/RewardUIController.h"
#include "ui/ScoreManager.h"
#include "ui/UIManager.h"

namespace {

// Plays whole sessions against a scripted ad network and judges the wrapper by the network's call
// log, the engine's log lines and the UI elements on show. StartScene hands the network to the
// session and keeps a raw pointer to it, through which a test then acts as the network:
// CompleteLoads finishes requested loads, CloseInterstitial and FinishVideo end an ad. The wrapper
// reacts to such an answer in a later frame, so Frames or Seconds must run before its effects are
// checked.
const std::string INTERSTITIAL = GoogleAds::TEST_INTERSTITIAL_UNIT;
const std::string VIDEO = GoogleAds::TEST_REWARDED_VIDEO_UNIT;

class GoogleAdsTest : public gametest::SceneTest {
  protected:
    // A start screen with the scene's ads requested (loads not yet done).
    void StartScene() {
        // Everything the session starts with is set before StartSession, so a test that wants
        // another set-up must change these fields first.
        adsOn = true;
        auto owned = std::make_unique<ads::ScriptedAdNetwork>();
        // Taken before the move, since owned is empty afterwards.
        network = owned.get();
        adNetwork = std::move(owned);
        storedBefore.push_back({"KORMI_TUTORIAL_AUTO_DISPLAY", 1});
        StartSession();
        // Once these frames have run, the network's log holds the initialisation and both load
        // requests; the start-up test compares it right after this.
        Frames(2);
    }

    GoogleAds& ads() { return *GoogleAds::Instance(); }
    UIManager& ui() { return *manager().uiManager; }
    bool Visible(const std::string& element) {
        const std::vector<std::string> shown = ui().VisibleElements();
        return std::find(shown.begin(), shown.end(), element) != shown.end();
    }
    // The game-over screen has come (the capture ends by showing it with the share panel).
    bool GameOverScreen() { return Visible("shareUI"); }

    // A run that ends; the game-over sequence starts 0.5 s later.
    void PlayAndDie() {
        manager().StartGame();
        Frames(30);
        manager().GameOver();
        // Passes the 0.5 s delay by 0.1 s, so on return either the interstitial is up or the
        // capture has begun.
        Seconds(0.6);
    }

    int LogCount(const std::string& text) {
        const auto& lines = engine::Debug::Lines();
        // Matches whole lines over everything logged since the last Clear, so a test with several
        // passes has to clear the log or compare with an earlier count.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const auto& l) { return l.text == text; }));
    }
    int ViewsToday() {
        const std::string record =
            engine::PlayerPrefs::GetString(DailyRewardController::REWARD_OF_WATCH_TIME_PPK);
        // Reads the number after the first comma, so a record ending in ",3" gives 3. An empty
        // record makes stoi throw; call this only once a view has been stored.
        return std::stoi(record.substr(record.find(',') + 1));
    }

    // Not owned; each new session's network replaces it.
    ads::ScriptedAdNetwork* network = nullptr;
};

TEST_F(GoogleAdsTest, StartUpInitialisesThenRequestsTheInterstitialThenTheVideo) {
    StartScene();
    // Comparing the full list fixes the order and also fails on any additional call.
    EXPECT_EQ(network->calls(),
              (std::vector<std::string>{"initialize " + std::string(GoogleAds::TEST_APPLICATION_ID),
                                        "create interstitial " + INTERSTITIAL,
                                        "load interstitial " + INTERSTITIAL,
                                        "load rewarded video " + VIDEO}));
    EXPECT_TRUE(ads().isCanFrontAds());
    // A second handler on either event would handle one video twice.
    EXPECT_EQ(network->RewardBasedVideo().OnAdRewarded.Count(), 1u);
    EXPECT_EQ(network->RewardBasedVideo().OnAdClosed.Count(), 1u);
}

TEST_F(GoogleAdsTest, WithAdsOffTheNetworkStaysUninitialisedAndTheGameOverGoesStraightOn) {
    StartScene();
    // A second program start with the product's ads switched off.
    session.reset();
    // A fresh network has an empty call log, so the count of 0 below concerns this start alone;
    // the first session did initialise its own network.
    auto owned = std::make_unique<ads::ScriptedAdNetwork>();
    network = owned.get();
    adNetwork = std::move(owned);
    adsOn = false;
    StartSession();
    Frames(2);
    // A video requested despite the switch would become loaded here, which is what the IsLoaded
    // check below would catch.
    network->CompleteLoads();
    Frames(1);
    EXPECT_EQ(network->CountCalls("initialize " + std::string(GoogleAds::TEST_APPLICATION_ID)), 0);
    EXPECT_FALSE(network->RewardBasedVideo().IsLoaded());
    PlayAndDie();
    EXPECT_FALSE(network->interstitialOnScreen());
    EXPECT_TRUE(GameOverScreen());
}

TEST_F(GoogleAdsTest, TheFirstGameOverShowsTheInterstitialAndTheScreenComesAfterItCloses) {
    StartScene();
    network->CompleteLoads();
    PlayAndDie();
    ASSERT_TRUE(network->interstitialOnScreen());
    // Brings the wait to 1.6 s after the game over, far beyond the 0.5 s delay, so only the open
    // ad can be holding the screen back.
    Seconds(1.0);
    EXPECT_FALSE(GameOverScreen()) << "the capture waits for the close";
    EXPECT_EQ(LogCount("HandleAdOpened event received"), 1);

    network->CloseInterstitial();
    EXPECT_EQ(LogCount("HandleAdClosed event received"), 0) << "never inside the close";
    Frames(2);
    EXPECT_EQ(LogCount("HandleAdClosed event received"), 1);
    EXPECT_TRUE(GameOverScreen());
    EXPECT_FALSE(ads().isCanFrontAds()) << "the cool-down has started";
    // Destroyed and loaded again into the same object, its handlers kept.
    const std::vector<std::string>& calls = network->calls();
    // Guards the index below: size() is unsigned, and subtracting 2 from a shorter list would wrap
    // round.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "destroy interstitial " + INTERSTITIAL);
    EXPECT_EQ(calls.back(), "load interstitial " + INTERSTITIAL);
    EXPECT_EQ(network->CountCalls("create interstitial " + INTERSTITIAL), 1);
    EXPECT_EQ(ads().interstitialAd()->OnAdClosed.Count(), 1u);
}

TEST_F(GoogleAdsTest, AClosedInterstitialAfterANewBestReportsItAndTheCaptureReportsItAgain) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        auto services = std::make_unique<ScriptedGameServices>();
        ScriptedGameServices* platform = services.get();
        platform->reportsSucceed = accepted;
        // The hook moves out of this pass's local by reference, so it has to run while services is
        // alive, and each pass must install its own.
        beforeInit = [&services](app::GameSession& s) { s.UseGameServices(std::move(services)); };
        StartScene();
        network->CompleteLoads();
        manager().StartGame();
        Frames(30);
        ScoreManager::Instance()->AddScore(40);
        manager().GameOver();
        Seconds(0.6);
        ASSERT_TRUE(network->interstitialOnScreen());
        EXPECT_TRUE(platform->reports.empty()) << "nothing is reported while the ad is up";

        network->CloseInterstitial();
        Frames(3);
        // Once from the close, once from the capture that follows it.
        ASSERT_EQ(platform->reports.size(), 2u);
        EXPECT_EQ(platform->reports[0],
                  (std::pair<std::int64_t, std::string>{40, "leaderboard_best_score"}));
        EXPECT_EQ(platform->reports[1].first, 40);
        // Each accepted report opens the leaderboard, giving 2 displays for 2 reports; a refused
        // one opens nothing.
        EXPECT_EQ(platform->displayRequests, accepted ? 2 : 0);
        EXPECT_TRUE(GameOverScreen());
        session.reset();
    }
}

TEST_F(GoogleAdsTest, TheCoolDownRunsOnSixtySecondsOfGameTime) {
    StartScene();
    network->CompleteLoads();
    PlayAndDie();
    network->CloseInterstitial();
    Frames(2);
    // The close requested the next ad. Finishing that load leaves the cool-down as the only thing
    // that can hold an interstitial back.
    network->CompleteLoads();
    Frames(1);
    // Within the cool-down the UI's game over captures at once, although an ad is loaded.
    ASSERT_FALSE(ads().isCanFrontAds());
    ASSERT_TRUE(ads().interstitialAd()->IsLoaded());

    // Stopped game time does not count.
    session->engine().SetTimeStopped(true);
    // Longer than the whole cool-down, so the flag would be true again if stopped time were
    // counted.
    Seconds(90);
    session->engine().SetTimeStopped(false);
    EXPECT_FALSE(ads().isCanFrontAds());
    // Just short of the 60 s limit; the further 2.5 s below bring the total to at least 60.5 s,
    // which ends the cool-down and puts the timer back to 0.
    Seconds(58.0);
    EXPECT_FALSE(ads().isCanFrontAds());
    EXPECT_GT(ads().frontAdsTime, 57.0f);
    Seconds(2.5);
    EXPECT_TRUE(ads().isCanFrontAds());
    EXPECT_EQ(ads().frontAdsTime, 0.0f);
}

TEST_F(GoogleAdsTest, AnInterstitialNotYetLoadedCapturesAtOnceAndTheNextGameOverTriesAgain) {
    StartScene();
    PlayAndDie();
    Frames(1);
    EXPECT_EQ(network->CountCalls("show interstitial " + INTERSTITIAL), 0);
    EXPECT_TRUE(GameOverScreen());
    // Nothing was shown, so no cool-down began and the next attempt is still allowed.
    EXPECT_TRUE(ads().isCanFrontAds());

    network->CompleteLoads();
    Frames(1);
    // Called directly in place of a second game over.
    ads().SetInterstitial();
    EXPECT_EQ(network->CountCalls("show interstitial " + INTERSTITIAL), 1);
}

TEST_F(GoogleAdsTest, ARestartedSceneMayShowItsInterstitialAtOnce) {
    StartScene();
    network->CompleteLoads();
    PlayAndDie();
    network->CloseInterstitial();
    Frames(2);
    ui().RestartGame();
    Seconds(0.5);
    ASSERT_EQ(loads(), 2);
    EXPECT_TRUE(ads().isCanFrontAds()) << "a new wrapper starts without the old cool-down";
    // The network outlives the reload and its log runs on: one create for each scene's wrapper.
    EXPECT_EQ(network->CountCalls("create interstitial " + INTERSTITIAL), 2);
    // The new interstitial has a load of its own, which must finish before the game over or the
    // capture would go ahead without an ad.
    network->CompleteLoads();
    manager().GameOver();
    Seconds(0.6);
    EXPECT_TRUE(network->interstitialOnScreen());
}

// The reward set on the controller and the coins it should pay, rounded down to a multiple of
// five: 17 pays 15, 4 pays 0.
struct RewardCase {
    int rewardValue;
    int coins;
};

TEST_F(GoogleAdsTest, AWatchedVideoOpensTheRewardPanelWithTheRewardInFives) {
    for (const RewardCase c : {RewardCase{17, 15}, RewardCase{4, 0}, RewardCase{10, 10}}) {
        SCOPED_TRACE(c.rewardValue);
        // Without this the second pass would count the first pass's reward line too.
        engine::Debug::Clear();
        StartScene();
        DailyRewardController::Instance()->rewardValue = c.rewardValue;
        network->CompleteLoads();
        Frames(1);
        const int coins = CoinManager::Instance->Coins();
        ui().WatchRewardedAd();
        ASSERT_TRUE(network->videoOnScreen());
        network->FinishVideo(true);
        EXPECT_FALSE(Visible("rewardUI")) << "never inside the player's answer";
        Frames(1);
        // The 10 is the network's own figure and is the same in every case; the coins paid follow
        // rewardValue, so 17 still pays 15.
        EXPECT_EQ(LogCount("HandleRewardBasedVideoRewarded event received for 10 coins"), 1);
        EXPECT_TRUE(Visible("rewardUI"));
        EXPECT_EQ(ViewsToday(), 1);
        Seconds(8);
        EXPECT_EQ(CoinManager::Instance->Coins(), coins + c.coins);
        session.reset();
    }
}

TEST_F(GoogleAdsTest, EachVideoInASceneAndAfterRestartsPaysOnceAndCountsOneView) {
    StartScene();
    // A reward a second apart, so the day's views fit in one day of the clock.
    DailyRewardController::Instance()->rewardIntervalHours = 0;
    DailyRewardController::Instance()->rewardIntervalSeconds = 1;
    for (int view = 1; view <= 4; ++view) {
        SCOPED_TRACE(view);
        // From the third view on, a reloaded scene with a new wrapper shows the videos, on the
        // same network.
        if (view == 3) {
            ui().RestartGame();
            Seconds(0.5);
            manager().GameOver();
            Seconds(0.6);
            Frames(2);
        }
        network->CompleteLoads();
        Frames(1);
        ui().HideRewardUI();
        Frames(60);
        // The log is not cleared between views, so the check compares with the count before this
        // video.
        const int shownBefore =
            LogCount("HandleRewardBasedVideoRewarded event received for 10 coins");
        ui().WatchRewardedAd();
        ASSERT_TRUE(network->videoOnScreen());
        network->FinishVideo(true);
        Frames(2);
        EXPECT_EQ(LogCount("HandleRewardBasedVideoRewarded event received for 10 coins"),
                  shownBefore + 1);
        EXPECT_EQ(ViewsToday(), view);
        EXPECT_EQ(network->RewardBasedVideo().OnAdRewarded.Count(), 1u)
            << "the old scene's wrapper no longer hears the video";
        // One load at start-up, one after each video and one more from the restart: 2, 3, 5 and 6
        // for views 1 to 4.
        EXPECT_EQ(network->CountCalls("load rewarded video " + VIDEO), view + (view >= 3 ? 2 : 1));
        // The day's reward waits for its interval again; the test lets the clock run past it.
        clock->Advance(2 * engine::Ticks::PER_SECOND);
    }
}

TEST_F(GoogleAdsTest, ASkippedVideoCountsAViewAndLoadsTheNextButPaysNothing) {
    StartScene();
    network->CompleteLoads();
    Frames(1);
    const int coins = CoinManager::Instance->Coins();
    ui().WatchRewardedAd();
    network->FinishVideo(false);
    // Two seconds' worth of frames at 60 a second, so a late panel or payment would show up too.
    Frames(120);
    EXPECT_FALSE(Visible("rewardUI"));
    EXPECT_EQ(CoinManager::Instance->Coins(), coins);
    EXPECT_EQ(ViewsToday(), 1);
    // The start-up request and the one made after the skipped video.
    EXPECT_EQ(network->CountCalls("load rewarded video " + VIDEO), 2);
}

TEST_F(GoogleAdsTest, AVideoThatIsNotLoadedDoesNothing) {
    StartScene();
    // CompleteLoads has not been called, so the start-up request is still open and is the single
    // load counted below.
    ui().WatchRewardedAd();
    Frames(2);
    EXPECT_EQ(network->CountCalls("show rewarded video " + VIDEO), 0);
    EXPECT_FALSE(network->videoOnScreen());
    EXPECT_EQ(network->CountCalls("load rewarded video " + VIDEO), 1) << "no new request";
}

}  // namespace
