// The advertising SDK as the game sees it: interstitials per ad unit and one shared rewarded video.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace ads {

// What a request asks of the network. The game's requests are all default ones: no keywords,
// targeting or extras.
struct AdRequest {};

// What a rewarded video earned, as the network names it.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// Events are raised on the game's main thread, in a later frame than the call that caused them,
// never inside that call.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad full-screen; an ad that is not loaded shows nothing.
    virtual void Show() = 0;
    // Lets go of the ad; the object can load again afterwards.
    virtual void Destroy() = 0;

    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
};

class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;

    virtual void LoadAd(const AdRequest& request, std::string_view adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    // Raised when the video was watched to its end, before its closed event.
    engine::Event<const AdReward&> OnAdRewarded;
    engine::Event<> OnAdClosed;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // Nothing loads before the network is initialised.
    virtual void Initialize(std::string_view applicationId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) = 0;
    // One object for the whole process: every caller gets the same one.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    AdRequest DefaultRequest() const { return AdRequest{}; }
};

// Draws the ads a network shows. `closed` is called once when the player is done with the ad;
// for a video it says whether the clip was watched to its end.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    virtual void PresentInterstitial(std::function<void()> closed) = 0;
    virtual void PresentRewardedVideo(std::function<void(bool watchedToEnd)> closed) = 0;
};

}  // namespace ads
