// The desktop's ad network: loads take frame time, nothing loads uninitialised or when loads
// fail, and every event comes at the start of a later frame, never inside the call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/LocalAdNetwork.h"
#include "tests/engine/EngineFixture.h"

namespace {

// A screen that keeps the network's callbacks, so the test plays the player.
struct HeldPresenter : ads::AdPresenter {
    // Both callbacks start empty, and an empty std::function tests false, so a test can tell from
    // them whether the network ever asked for a screen.
    std::function<void()> interstitialDone;
    std::function<void(bool)> videoDone;
    void PresentInterstitial(std::function<void()> closed) override {
        interstitialDone = std::move(closed);
    }
    void PresentRewardedVideo(std::function<void(bool)> closed) override {
        videoDone = std::move(closed);
    }
};

// Puts the network into the fixture's engine as a system, with a load time of 1.0 s. The tests
// count on a load being unfinished after 59 frames and finished after 61, so changing loadSeconds
// means changing those frame counts too.
class LocalAdNetworkTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem(&network);
        network.loadSeconds = 1.0;
        network.SetPresenter(&presenter);
    }
    void TearDown() override {
        // Taken out before the base TearDown, the reverse of SetUp, while the engine is still
        // there to remove it from.
        engine->RemoveSystem(&network);
        EngineTest::TearDown();
    }

    // Every event, in the order it arrives.
    void Listen(ads::InterstitialAd& ad) {
        subs.push_back(ad.OnAdOpening.Subscribe([this] { heard.push_back("opening"); }));
        subs.push_back(ad.OnAdClosed.Subscribe([this] { heard.push_back("closed"); }));
    }
    void ListenToVideo() {
        ads::RewardBasedVideoAd& video = network.RewardBasedVideo();
        subs.push_back(video.OnAdRewarded.Subscribe(
            [this](const ads::AdReward& r) { heard.push_back("rewarded " + r.type); }));
        subs.push_back(video.OnAdClosed.Subscribe([this] { heard.push_back("video closed"); }));
    }

    // Kept by the fixture, so the subscriptions go before the ads they listen to.
    std::unique_ptr<ads::InterstitialAd>& Make(const char* unit) {
        // The reference points into the vector, so a second Make in the same test could move the
        // elements and leave the first reference dangling; each test makes one ad. Handing back
        // the unique_ptr itself lets a test destroy the ad with reset().
        return made.emplace_back(network.CreateInterstitial(unit));
    }

    // An initialised network's interstitial, heard, loaded and just shown.
    std::unique_ptr<ads::InterstitialAd>& ShownInterstitial() {
        network.Initialize("app");
        auto& ad = Make("unit");
        Listen(*ad);
        ad->LoadAd(network.DefaultRequest());
        Frames(61);
        ad->Show();
        return ad;
    }

    // Members are destroyed in reverse order: the subscriptions first, then the list their
    // callbacks write to, then the ads, then the network that made them, and the presenter last.
    // Keep this order when adding a field.
    HeldPresenter presenter;
    ads::LocalAdNetwork network;
    std::vector<std::unique_ptr<ads::InterstitialAd>> made;
    std::vector<std::string> heard;
    std::vector<engine::Subscription> subs;
};

TEST_F(LocalAdNetworkTest, ALoadTakesItsFrameTimeAndOnlyAnInitialisedNetworkLoads) {
    auto& ad = Make("unit");
    ad->LoadAd(network.DefaultRequest());
    // Half as long again as the load time, so a load that was merely slow would have finished by
    // now.
    Frames(90);
    EXPECT_FALSE(ad->IsLoaded()) << "an uninitialised network never loads";

    network.Initialize("app");
    ad->LoadAd(network.DefaultRequest());
    network.RewardBasedVideo().LoadAd(network.DefaultRequest(), "video-unit");
    Frames(59);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(network.RewardBasedVideo().IsLoaded());
    // Frame time, not game time: a paused game still gets its ads.
    engine->SetTimeStopped(true);
    // 59 + 2 = 61 frames since the load began, the last two of them with game time stopped.
    Frames(2);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(network.RewardBasedVideo().IsLoaded());
}

TEST_F(LocalAdNetworkTest, FailingLoadsNeverLoad) {
    network.failLoads = true;
    network.Initialize("app");
    auto& ad = Make("unit");
    ad->LoadAd(network.DefaultRequest());
    network.RewardBasedVideo().LoadAd(network.DefaultRequest(), "video-unit");
    // Ten times the load time, to tell a failed load from a late one.
    Frames(600);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(network.RewardBasedVideo().IsLoaded());
}

TEST_F(LocalAdNetworkTest, AnInterstitialOpensAndClosesInLaterFramesAndCanLoadAgain) {
    auto& ad = ShownInterstitial();
    EXPECT_TRUE(heard.empty()) << "no event inside the call";
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"opening"});
    ASSERT_TRUE(presenter.interstitialDone);
    // The player's answer is only noted here: the list still holds one event after both calls, and
    // "closed" arrives with the next frame, once and not twice.
    presenter.interstitialDone();
    presenter.interstitialDone();  // a second answer is ignored
    EXPECT_EQ(heard.size(), 1u);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"opening", "closed"}));

    ad->Destroy();
    ad->LoadAd(network.DefaultRequest());
    Frames(61);
    EXPECT_TRUE(ad->IsLoaded()) << "a destroyed ad's object loads again";
}

TEST_F(LocalAdNetworkTest, AnAdThatIsNotLoadedShowsNothing) {
    network.Initialize("app");
    auto& ad = Make("unit");
    Listen(*ad);
    // Neither ad was asked to load, so Show must not reach the presenter at all; its two callbacks
    // staying empty proves that, and three frames leave time for a wrongly queued event to appear.
    ad->Show();
    network.RewardBasedVideo().Show();
    Frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(presenter.interstitialDone);
    EXPECT_FALSE(presenter.videoDone);
}

TEST_F(LocalAdNetworkTest, AWatchedVideoPaysThenClosesAndASkippedOneOnlyCloses) {
    network.Initialize("app");
    ListenToVideo();
    ads::RewardBasedVideoAd& video = network.RewardBasedVideo();
    EXPECT_EQ(&video, &network.RewardBasedVideo()) << "one shared object";
    // Both passes use the same video object, so the second also shows that a video can be loaded
    // again after it was watched. The list is cleared each time, or the skipped pass would still
    // hold the first pass's reward.
    for (const bool watched : {true, false}) {
        heard.clear();
        video.LoadAd(network.DefaultRequest(), "video-unit");
        Frames(61);
        video.Show();
        // No frame runs between Show and this check: the video's screen is asked for inside the
        // call, and only the events wait for a frame.
        ASSERT_TRUE(presenter.videoDone);
        // The exchange empties the field before calling, so the next pass's check can only be met
        // by a new presentation and not by the callback left from this one.
        std::exchange(presenter.videoDone, nullptr)(watched);
        EXPECT_TRUE(heard.empty()) << "no event inside the player's answer";
        Frames(1);
        if (watched) {
            EXPECT_EQ(heard, (std::vector<std::string>{"rewarded coins", "video closed"}));
        } else {
            EXPECT_EQ(heard, std::vector<std::string>{"video closed"});
        }
    }
}

TEST_F(LocalAdNetworkTest, AnAdWhoseScreenGoesClosesUnwatched) {
    network.Initialize("app");
    ListenToVideo();
    network.RewardBasedVideo().LoadAd(network.DefaultRequest(), "video-unit");
    Frames(61);
    network.RewardBasedVideo().Show();
    // Taking the presenter away while the video is up counts as closing it unwatched: the next
    // frame brings "video closed" with no reward before it. The test's presenter object lives on
    // and still holds the old callback, which is called below.
    network.SetPresenter(nullptr);
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"video closed"});
    ASSERT_TRUE(presenter.videoDone);
    presenter.videoDone(true);  // the old screen's late answer pays nothing
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"video closed"});
}

TEST_F(LocalAdNetworkTest, ADestroyedInterstitialHearsNothingMore) {
    auto& ad = ShownInterstitial();
    subs.clear();
    ad.reset();  // gone before its events come
    Frames(2);
    EXPECT_TRUE(heard.empty());
    // The test never answers the presenter's callback, so the network has to stop showing because
    // the ad is gone, not because the player closed it.
    EXPECT_FALSE(network.IsShowing());
}

}  // namespace
