// The game-services wrapper.
#include "services/GoogleService.h"

#include "common/GameServicesPlatform.h"
#include "common/GameTypes.h"
#include "common/ServiceSingleton.h"
#include "common/Social.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "services/BoardAdsVantrel.h"

// Makes the game-services platform the active social platform in Awake; Start then signs in
// through whatever Social::Active() returns, so the set-up has to come first. With no active
// platform doAutoLogin leaves bWaitingForAuth down, and a later call can still try. The board is
// gated apart from this, by the game state and a one-shot flag.
void GoogleService::Awake() {
    BecomeServiceInstance(_instance, this);
    SetUpPlatform();
}

void GoogleService::Start() {
    doAutoLogin();
}

void GoogleService::OnDestroy() {
    ReleaseServiceInstance(_instance, this);
}

void GoogleService::SetUpPlatform() {
    GameServicesPlatform* platform = engine::Engine::Current().Service<GameServicesPlatform>();
    if (platform == nullptr) {
        engine::Debug::Log("GoogleService: no game-services platform in this program");
        return;
    }
    platform->InitializeInstance(GamesClientConfiguration::DefaultConfiguration());
    platform->SetDebugLogEnabled(true);
    Social::SetActive(platform);
}

void GoogleService::doAutoLogin() {
    GameServicesPlatform* platform = Social::Active();
    if (bWaitingForAuth || platform == nullptr || platform->IsLocalUserAuthenticated()) return;
    // Raised before the request goes out, so a second call made while the answer is pending stops
    // at the check above.
    bWaitingForAuth = true;
    platform->Authenticate(&GoogleService::AuthenticateCallback);
}

void GoogleService::AuthenticateCallback(bool success) {
    engine::Debug::Log(success ? "GoogleService: signed in" : "GoogleService: sign-in failed");
}

void GoogleService::doLeaderboardShow() {
    Social::ShowLeaderboardUI();
}

void GoogleService::BoardAdsVantrelShowAds() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    BoardAdsVantrel* board = BoardAdsVantrel::Instance();
    // Leaving here keeps isCanShowAds as it was: hiding the board does not use up its one showing.
    if (manager->GameState() != GameState::Prepare) {
        if (board != nullptr) board->HideAds();
        return;
    }
    if (isCanShowAds) {
        isCanShowAds = false;
        if (board != nullptr) board->ShowAds();
    }
}
