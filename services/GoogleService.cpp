// The game-services wrapper.
#include "services/GoogleService.h"

#include "common/GameTypes.h"
#include "common/ServiceSingleton.h"
#include "engine/Log.h"
#include "game/GameManager.h"

void GoogleService::Awake() {
    BecomeServiceInstance(_instance, this);
}

void GoogleService::OnDestroy() {
    ReleaseServiceInstance(_instance, this);
}

void GoogleService::BoardAdsVantrelShowAds() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    if (manager->GameState() != GameState::Prepare) {
        // The board is hidden here once the cross-promotion board exists.
        return;
    }
    if (isCanShowAds) {
        isCanShowAds = false;
        // The board is shown here once the cross-promotion board exists.
    }
}

void GoogleService::doLeaderboardShow() {
    // No game-services platform is set up on this wrapper, so there is no display to open.
    engine::Debug::Log(
        "GoogleService: no game-services platform is active; the leaderboard cannot open");
}
