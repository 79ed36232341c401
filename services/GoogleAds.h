// The advertising wrapper of the game scene: the game-over interstitial and the rewarded video.
#pragma once

#include "engine/Component.h"
#include "engine/ProgramStatic.h"

// One per scene, not kept across loads: each run gets a new wrapper. No ad network is behind
// it yet, so no interstitial or video is ever loaded: the game over goes straight to the
// capture, and asking for a video does nothing.
class GoogleAds : public engine::ComponentOf<GoogleAds> {
  public:
    static GoogleAds* Instance() { return _instance; }

    // A game-over interstitial may be shown now; only a requested interstitial makes it so.
    bool isCanFrontAds() const { return _isCanFrontAds; }

    // The game over: the interstitial when one is loaded, otherwise the capture at once.
    void SetInterstitial();
    // The rewarded video when one is loaded; otherwise nothing, and no message.
    void BtnRewardBasedVideo();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<GoogleAds*> _instance;

    bool _isCanFrontAds = false;
};
