// The game-services wrapper: sets the platform up as the social platform, signs the player in
// once per program run, opens the leaderboard display, and decides when the cross-promotion
// board may show.
#pragma once

#include "engine/Component.h"
#include "engine/ProgramStatic.h"

class GoogleService : public engine::ComponentOf<GoogleService> {
  public:
    static GoogleService* Instance() { return _instance; }

    // A sign-in has been started in this program run; it is never cleared, so the player is
    // asked at most once, whatever the answer.
    bool bWaitingForAuth = false;
    // The board has not been shown yet in this program run.
    bool isCanShowAds = true;

    // Starts the sign-in unless one was started or the player is already signed in.
    void doAutoLogin();
    // Opens the platform's leaderboard display over the game.
    void doLeaderboardShow();
    // Called one frame after a scene is prepared: the board may show on the program's first
    // start screen only, and a scene loaded for a restart (already playing) keeps it hidden.
    void BoardAdsVantrelShowAds();

    // Every copy sets the platform up, the one that stays and the one a reload brings alike.
    void Awake() override;
    // Only the wrapper that stayed starts.
    void Start() override;
    void OnDestroy() override;

  private:
    static void SetUpPlatform();
    // The sign-in's answer; a refused or failed sign-in is not retried and not shown.
    static void AuthenticateCallback(bool success);

    static inline engine::ProgramStatic<GoogleService*> _instance;
};
