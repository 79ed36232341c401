// The advertising wrapper.
#include "services/GoogleAds.h"

#include "engine/Check.h"
#include "ui/ScreenshotSharer.h"

void GoogleAds::Awake() {
    if (_instance == nullptr) _instance = this;
}

void GoogleAds::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void GoogleAds::SetInterstitial() {
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    UA_CHECK(sharer, "put a ScreenshotSharer in the scene: the game over captures a screenshot");
    sharer->SetCRCaptureScreenshot();
}

void GoogleAds::BtnRewardBasedVideo() {}
