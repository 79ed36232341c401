// The advertising wrapper.
#include "services/GoogleAds.h"

#include <cassert>

#include "ui/ScreenshotSharer.h"

void GoogleAds::Awake() {
    if (_instance == nullptr) _instance = this;
}

void GoogleAds::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void GoogleAds::SetInterstitial() {
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    assert(sharer && "GoogleAds: the game over needs a ScreenshotSharer in the scene");
    sharer->SetCRCaptureScreenshot();
}

void GoogleAds::BtnRewardBasedVideo() {}
