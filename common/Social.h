// The game's way to the game-services platform that is active, and what it hears back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/GameServicesPlatform.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"

// The active social platform, set by the game-services wrapper, and what the game calls on it.
class Social {
  public:
    static GameServicesPlatform* Active() { return _active; }
    static void SetActive(GameServicesPlatform* platform) { _active = platform; }

    // Through the active platform. With none active, a report fails at once ("SOCIAL:" line)
    // and the display does not open.
    static void ReportScore(std::int64_t score, std::string_view leaderboard,
                            GameServicesPlatform::Completion done);
    static void ShowLeaderboardUI();

    // A report's outcome as its callback hears it, and the display opening with its leaderboard;
    // the session's trace and the display drawn by the game listen.
    static inline engine::ProgramStatic<engine::Event<std::int64_t, bool>> ScoreReported;
    static inline engine::ProgramStatic<engine::Event<std::string>> LeaderboardShown;

  private:
    static inline engine::ProgramStatic<GameServicesPlatform*> _active;
};
