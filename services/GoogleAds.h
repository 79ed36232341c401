// The advertising wrapper of the game scene: the game-over interstitial and the rewarded video.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/AdNetwork.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"

// One per scene, not kept across loads: each run gets a new wrapper, which initialises the ad
// network again, makes and loads its own interstitial and asks for the shared video again.
class GoogleAds : public engine::ComponentOf<GoogleAds> {
  public:
    static constexpr const char* TEST_APPLICATION_ID = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* TEST_INTERSTITIAL_UNIT = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TEST_REWARDED_VIDEO_UNIT =
        "ca-app-pub-3940256099942544/5224354917";
    static constexpr float DEFAULT_COOL_DOWN = 60.0f;

    GoogleAds() = default;
    // A copy takes the settings; its ads are its own, made when it starts.
    GoogleAds(const GoogleAds& other);

    static GoogleAds* Instance() { return _instance; }

    // What the ads do, for the trace: "interstitial:shown", "rewarded:closed", ...
    static inline engine::ProgramStatic<engine::Event<std::string_view>> AdActivity;

    // --- set in the scene (the product's settings)
    // Off: the network is never initialised, so nothing loads and every game over goes
    // straight to the capture.
    bool adsEnabled = true;
    std::string applicationId = TEST_APPLICATION_ID;
    std::string interstitialUnitId = TEST_INTERSTITIAL_UNIT;
    std::string rewardedVideoUnitId = TEST_REWARDED_VIDEO_UNIT;
    std::string leaderboardId;
    // Game time after a closed interstitial before the next may show.
    float interstitialCoolDown = DEFAULT_COOL_DOWN;

    // A game-over interstitial may be shown now: true from the request until a close, and
    // again once the cool-down has run.
    bool isCanFrontAds() const { return _isCanFrontAds; }
    // Game time summed since the last close, while the cool-down runs.
    float frontAdsTime = 0.0f;
    ads::InterstitialAd* interstitialAd() const { return _interstitialAd.get(); }
    ads::RewardBasedVideoAd* rewardBasedVideoAd() const { return _rewardBasedVideoAd; }

    // The game over: the interstitial when one is loaded, otherwise the capture at once.
    void SetInterstitial();
    // The rewarded video when one is loaded; otherwise nothing, and no message.
    void BtnRewardBasedVideo();
    // Hides the cross-promotion board.
    void SetHideAds();

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void GameOver();
    void UserOptToWatchAd();

    // The network's events.
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleRewardBasedVideoRewarded(const ads::AdReward& reward);
    void HandleRewardBasedVideoClosed();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<GoogleAds*> _instance;

    void StartCapture();
    void ReportNewHighScore();

    ads::AdNetwork* _network = nullptr;
    bool _isCanFrontAds = false;
    std::unique_ptr<ads::InterstitialAd> _interstitialAd;
    ads::RewardBasedVideoAd* _rewardBasedVideoAd = nullptr;
    engine::Subscription _onAdOpened;
    engine::Subscription _onAdClosed;
    // On the shared video: they go with this wrapper, so a later scene's wrapper alone hears it.
    engine::Subscription _onRewarded;
    engine::Subscription _onVideoClosed;
};
