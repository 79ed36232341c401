// The game-services wrapper; for now it decides when the cross-promotion board may show.
#pragma once

#include "engine/Component.h"
#include "engine/ProgramStatic.h"

class GoogleService : public engine::ComponentOf<GoogleService> {
  public:
    static GoogleService* Instance() { return _instance; }

    // The board has not been shown yet in this program run.
    bool isCanShowAds = true;

    // Called one frame after a scene is prepared: the board may show on the program's first
    // start screen only, and a scene loaded for a restart (already playing) keeps it hidden.
    void BoardAdsVantrelShowAds();
    // Opens the game-services platform's leaderboard display over the game.
    void doLeaderboardShow();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<GoogleService*> _instance;
};
