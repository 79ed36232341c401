// The game-services platform of a desktop: the desktop's user signs in, scores go to the data
// folder's score table, and the game draws the leaderboard itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/GameServicesPlatform.h"

namespace engine {
class LocalClock;
class ScoreTable;
}  // namespace engine

class LocalGameServices final : public GameServicesPlatform {
  public:
    // Stored settings of the platform itself: a player name that wins over the desktop user's,
    // and 1 to refuse every sign-in (the path a cancelled sign-in takes on a phone).
    static constexpr const char* PLAYER_NAME_KEY = "LocalGamesPlayerName";
    static constexpr const char* REFUSE_SIGN_IN_KEY = "LocalGamesRefuseSignIn";
    // How many runs each list of the display holds.
    static constexpr int BEST_RUNS = 10;
    static constexpr int OWN_RUNS = 5;

    // `leaderboards` are the identifiers that accept scores; the first is the one the display
    // shows. The table and the clock must outlive the platform.
    LocalGameServices(engine::ScoreTable& scores, const engine::LocalClock& clock,
                      std::vector<std::string> leaderboards);

    // The name of the character of the run being reported; written with each score.
    std::function<std::string()> currentCharacter;

    void InitializeInstance(const GamesClientConfiguration& configuration) override;
    void SetDebugLogEnabled(bool enabled) override { _debugLog = enabled; }
    bool IsLocalUserAuthenticated() const override { return _authenticated; }
    void Authenticate(Completion done) override;
    void ReportScore(std::int64_t score, std::string_view leaderboard, Completion done) override;
    void ShowLeaderboardUI() override;
    LeaderboardView LoadLeaderboard(std::string_view leaderboard) const override;

    const std::string& LocalPlayerName() const { return _player; }
    int InitializeCount() const { return _initializeCount; }
    bool DebugLogEnabled() const { return _debugLog; }
    // The desktop user's login name, or "Player" when the system gives none.
    static std::string DesktopUserName();

  private:
    void DebugLog(const std::string& line) const;
    bool IsKnown(std::string_view leaderboard) const;

    engine::ScoreTable& _scores;
    const engine::LocalClock& _clock;
    std::vector<std::string> _leaderboards;
    std::string _player;
    bool _authenticated = false;
    bool _debugLog = false;
    int _initializeCount = 0;
};
