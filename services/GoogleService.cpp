// The game-services wrapper.
#include "services/GoogleService.h"

#include "common/GameTypes.h"
#include "common/ServiceSingleton.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "services/BoardAdsVantrel.h"

void GoogleService::Awake() {
    BecomeServiceInstance(_instance, this);
}

void GoogleService::OnDestroy() {
    ReleaseServiceInstance(_instance, this);
}

void GoogleService::BoardAdsVantrelShowAds() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    BoardAdsVantrel* board = BoardAdsVantrel::Instance();
    if (manager->GameState() != GameState::Prepare) {
        if (board != nullptr) board->HideAds();
        return;
    }
    if (isCanShowAds) {
        isCanShowAds = false;
        if (board != nullptr) board->ShowAds();
    }
}

void GoogleService::doLeaderboardShow() {
    // No game-services platform is set up on this wrapper, so there is no display to open.
    engine::Debug::Log(
        "GoogleService: no game-services platform is active; the leaderboard cannot open");
}
