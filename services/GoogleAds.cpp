// The advertising wrapper.
#include "services/GoogleAds.h"

#include <fmt/format.h>

#include "common/GameServicesPlatform.h"
#include "common/Social.h"
#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/GameManager.h"
#include "services/BoardAdsVantrel.h"
#include "ui/DailyRewardController.h"
#include "ui/ScoreManager.h"
#include "ui/ScreenshotSharer.h"
#include "ui/UIManager.h"

using engine::Debug;

namespace {

UIManager& Ui() {
    GameManager* manager = GameManager::Instance();
    UA_CHECK(manager && manager->uiManager,
             "put a GameManager with its UIManager in the scene: the ads open its screens");
    return *manager->uiManager;
}

}  // namespace

GoogleAds::GoogleAds(const GoogleAds& other)
    : engine::ComponentOf<GoogleAds>(other),
      adsEnabled(other.adsEnabled),
      applicationId(other.applicationId),
      interstitialUnitId(other.interstitialUnitId),
      rewardedVideoUnitId(other.rewardedVideoUnitId),
      leaderboardId(other.leaderboardId),
      interstitialCoolDown(other.interstitialCoolDown) {}

void GoogleAds::Awake() {
    if (_instance == nullptr) _instance = this;
}

void GoogleAds::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    // The shared video outlives this wrapper; its handlers must not.
    _onRewarded.Reset();
    _onVideoClosed.Reset();
}

void GoogleAds::Start() {
    _network = engine::Engine::Current().Service<ads::AdNetwork>();
    if (_network == nullptr) {
        Debug::LogWarning("ADS: no ad network; no interstitial or video will load");
    } else if (adsEnabled) {
        _network->Initialize(applicationId);
    }
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void GoogleAds::RequestInterstitial() {
    if (_network != nullptr) {
        _interstitialAd = _network->CreateInterstitial(interstitialUnitId);
        _interstitialAd->LoadAd(_network->DefaultRequest());
    }
    _isCanFrontAds = true;
    if (_interstitialAd) {
        _onAdOpened = _interstitialAd->OnAdOpening.Subscribe([this] { HandleOnAdOpened(); });
        _onAdClosed = _interstitialAd->OnAdClosed.Subscribe([this] { HandleOnAdClosed(); });
    }
}

void GoogleAds::SetInterstitial() {
    GameOver();
}

void GoogleAds::GameOver() {
    if (_interstitialAd && _interstitialAd->IsLoaded()) {
        _interstitialAd->Show();  // the capture waits for the close
        return;
    }
    // Not loaded: the next game over of this scene tries again.
    StartCapture();
}

void GoogleAds::HandleOnAdOpened() {
    Debug::Log("HandleAdOpened event received");
    AdActivity.Raise("interstitial:shown");
}

void GoogleAds::HandleOnAdClosed() {
    Debug::Log("HandleAdClosed event received");
    AdActivity.Raise("interstitial:closed");
    // The same object loads again and keeps its handlers.
    _interstitialAd->Destroy();
    _interstitialAd->LoadAd(_network->DefaultRequest());
    _isCanFrontAds = false;
    const ScoreManager* scores = ScoreManager::Instance();
    if (scores != nullptr && scores->HasNewHighScore()) ReportNewHighScore();
    StartCapture();
}

void GoogleAds::ReportNewHighScore() {
    // The answer may come after this scene's wrapper is gone, so the callback holds nothing of it.
    Social::ReportScore(ScoreManager::Instance()->Score(), leaderboardId, [](bool success) {
        if (success) Social::ShowLeaderboardUI();
    });
}

void GoogleAds::RequestRewardBasedVideo() {
    if (_network == nullptr) return;
    _rewardBasedVideoAd = &_network->RewardBasedVideo();
    _rewardBasedVideoAd->LoadAd(_network->DefaultRequest(), rewardedVideoUnitId);
    // Once per wrapper: each finished video is handled exactly once.
    if (!_onRewarded.active()) {
        _onRewarded = _rewardBasedVideoAd->OnAdRewarded.Subscribe(
            [this](const ads::AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
        _onVideoClosed =
            _rewardBasedVideoAd->OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); });
    }
}

void GoogleAds::BtnRewardBasedVideo() {
    UserOptToWatchAd();
}

void GoogleAds::UserOptToWatchAd() {
    if (_rewardBasedVideoAd == nullptr || !_rewardBasedVideoAd->IsLoaded()) return;
    _rewardBasedVideoAd->Show();
    AdActivity.Raise("rewarded:shown");
}

void GoogleAds::HandleRewardBasedVideoRewarded(const ads::AdReward& reward) {
    Debug::Log(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount,
                           reward.type));
    AdActivity.Raise("rewarded:rewarded");
    const DailyRewardController* rewards = DailyRewardController::Instance();
    UA_CHECK(rewards, "put a DailyRewardController in the scene: it holds the video's reward");
    // The game pays its own amount in fives; the network's amount is only logged.
    const int coins = rewards->rewardValue / 5 * 5;
    Ui().ShowRewardUI(coins);
}

void GoogleAds::HandleRewardBasedVideoClosed() {
    AdActivity.Raise("rewarded:closed");
    RequestRewardBasedVideo();
    // A closed video counts toward the day's limit whether or not it paid.
    Ui().GrabDailyReward();
}

void GoogleAds::Update() {
    if (_isCanFrontAds) return;
    frontAdsTime += engine::Time::deltaTime();
    if (frontAdsTime >= interstitialCoolDown) {
        _isCanFrontAds = true;
        frontAdsTime = 0.0f;
    }
}

void GoogleAds::SetHideAds() {
    // The board is absent when no promotion service is configured; closing it is then a no-op.
    if (BoardAdsVantrel* board = BoardAdsVantrel::Instance()) board->HideAds();
}

void GoogleAds::StartCapture() {
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    UA_CHECK(sharer, "put a ScreenshotSharer in the scene: the game over captures a screenshot");
    sharer->SetCRCaptureScreenshot();
}
