// The game-services wrapper.
#include "services/GoogleService.h"

#include "common/GameTypes.h"
#include "common/ServiceSingleton.h"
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
