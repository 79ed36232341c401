// The ad network of tests: loads finish, ads close and videos end when the test says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/LocalAdNetwork.h"

namespace ads {

// Its own presenter: a shown ad stays on until CloseInterstitial or FinishVideo. Events still
// arrive at the start of the next frame, as the real network's do.
class ScriptedAdNetwork final : public LocalAdNetwork, private AdPresenter {
  public:
    ScriptedAdNetwork();

    // The test plays the screen: the scene's own ad screen is not taken.
    void SetPresenter(AdPresenter* /*presenter*/) override {}

    // Loads finish at once (in the next frame) instead of waiting for CompleteLoads.
    bool loadsCompleteAtOnce = false;

    // Every load in progress is done; the ads report loaded from now on.
    void CompleteLoads() { CompleteLoadsNow(); }
    // The player closes the interstitial on the screen; false when none is on it.
    bool CloseInterstitial();
    // The player watches the video to its end (or skips it); false when none is on the screen.
    bool FinishVideo(bool watchedToEnd);

    bool interstitialOnScreen() const { return static_cast<bool>(_interstitialDone); }
    bool videoOnScreen() const { return static_cast<bool>(_videoDone); }
    // What the game asked of the network, in order ("initialize ID", "load interstitial UNIT",
    // "show rewarded video UNIT", ...).
    const std::vector<std::string>& calls() const { return _calls; }
    int CountCalls(const std::string& call) const;

  protected:
    void OnLoadRequested(Slot& slot) override;
    void Note(const std::string& call) override { _calls.push_back(call); }

  private:
    void PresentInterstitial(std::function<void()> closed) override;
    void PresentRewardedVideo(std::function<void(bool watchedToEnd)> closed) override;

    std::vector<std::string> _calls;
    std::function<void()> _interstitialDone;
    std::function<void(bool)> _videoDone;
};

}  // namespace ads
