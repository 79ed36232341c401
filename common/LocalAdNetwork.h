// The ad network of a desktop: ads load after a short wait and the game's own screen shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/AdNetwork.h"
#include "engine/Engine.h"

namespace ads {

// Takes part in the frame: loads finish and events are raised at the start of a frame, so a
// handler never runs inside the call that caused it. Without a presenter an ad that is shown
// closes again in the next frame, unwatched.
class LocalAdNetwork : public AdNetwork, public engine::EngineSystem {
  public:
    // What a watched video reports; the game pays its own amount and only logs this.
    static constexpr const char* REWARD_TYPE = "coins";
    static constexpr double REWARD_AMOUNT = 10.0;
    static constexpr double DEFAULT_LOAD_SECONDS = 1.5;

    LocalAdNetwork();
    ~LocalAdNetwork() override;

    // Frame time from a load request to the ad being ready (it runs on while the game is paused).
    double loadSeconds = DEFAULT_LOAD_SECONDS;
    // Every load is taken and none ever completes, as an ad network with no fill behaves.
    bool failLoads = false;

    // The screen that draws the ads; the scene's ad screen sets itself and clears itself when it
    // goes. An ad on the screen when its presenter goes is closed, unwatched.
    virtual void SetPresenter(AdPresenter* presenter);
    AdPresenter* presenter() const { return _presenter; }

    bool initialized() const { return _initialized; }
    const std::string& applicationId() const { return _applicationId; }
    // An ad is on the screen now.
    bool IsShowing() const { return _showing != nullptr; }

    void Initialize(std::string_view applicationId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;

    void BeginFrame() override;

  protected:
    // The state of one ad object's load.
    struct Slot {
        std::string unit;
        bool loading = false;
        bool loaded = false;
        double readyAt = 0.0;
    };

    // A load request on `slot` was taken by an initialised network.
    virtual void OnLoadRequested(Slot& slot);
    // The frame's time the loads are measured in.
    virtual double Now() const;
    // Every load in progress finishes now.
    void CompleteLoadsNow();
    // Tells what the network did; the scripted network keeps the lines.
    virtual void Note(const std::string& /*call*/) {}

  private:
    class Interstitial;
    class Video;
    friend class Interstitial;
    friend class Video;

    enum class Kind { Opening, Closed, Rewarded, VideoClosed };
    struct Pending {
        Interstitial* interstitial = nullptr;  // null for the video
        Kind kind = Kind::Closed;
    };

    void RequestLoad(Slot& slot, std::string_view what);
    void ShowInterstitial(Interstitial& ad);
    void ShowVideo();
    void CloseShown(bool watchedToEnd);
    void Forget(Interstitial* ad);
    // Every slot, the video's first; a visit rather than a list, as the frame asks each frame.
    template <typename F>
    void ForEachSlot(F&& visit);

    bool _initialized = false;
    std::string _applicationId;
    AdPresenter* _presenter = nullptr;
    std::vector<Interstitial*> _interstitials;
    std::unique_ptr<Video> _video;
    // Events for the start of the next frame, in order.
    std::vector<Pending> _pending;
    // The events being raised now; the two lists trade their memory every frame.
    std::vector<Pending> _raising;
    // The ad the presenter has now: an interstitial, or the video's slot.
    const void* _showing = nullptr;
    // Bumped with every presentation, so a presenter's late answer to an earlier one is ignored.
    uint64_t _presentation = 0;
};

}  // namespace ads
