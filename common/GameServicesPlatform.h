// The game-services platform: the local player's sign-in, score reports to leaderboards and the
// leaderboard display. The game reaches the active one through Social (common/Social.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

// The client's options; the game asks for none of them.
struct GamesClientConfiguration {
    bool savedGames = false;
    bool requestEmail = false;
    bool requestServerAuthCode = false;

    static GamesClientConfiguration DefaultConfiguration() { return {}; }
};

// What the leaderboard display shows.
struct LeaderboardView {
    struct Run {
        std::string player;
        std::int64_t score = 0;
        std::string character;
        std::int64_t time = 0;  // UTC ticks
    };
    std::string leaderboard;
    std::string player;          // the local player; empty when nobody is signed in
    std::vector<Run> allTime;    // highest first
    std::vector<Run> today;      // highest first, reported since the local midnight
    std::vector<Run> ownLatest;  // the local player's last runs, newest first
    int rank = 0;                // the local player's best run among all; 0: none yet
};

// Completion callbacks never run inside the call that asks for them: they come on the main
// thread at the start of a later frame, as a phone SDK's do.
class GameServicesPlatform : public engine::EngineSystem {
  public:
    using Completion = std::function<void(bool success)>;

    // Set-up, as the game-services wrapper does it at every load of its scene.
    virtual void InitializeInstance(const GamesClientConfiguration& configuration) = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;

    virtual bool IsLocalUserAuthenticated() const = 0;
    // `done` hears once whether the local player is signed in.
    virtual void Authenticate(Completion done) = 0;
    // `done` hears whether the score was accepted.
    virtual void ReportScore(std::int64_t score, std::string_view leaderboard, Completion done) = 0;
    // Opens the leaderboard display over the game (the display hears it through Social).
    virtual void ShowLeaderboardUI() = 0;
    // What the display shows for one leaderboard now.
    virtual LeaderboardView LoadLeaderboard(std::string_view leaderboard) const = 0;

    // Delivers the completions of earlier frames.
    void BeginFrame() override;

  protected:
    // `completion` runs at the start of the next frame.
    void Later(std::function<void()> completion);
    // Next frame: Social::ScoreReported hears the outcome, then `done`.
    void CompleteReportLater(std::int64_t score, bool accepted, Completion done);
    // Social::LeaderboardShown: the display drawn by the game opens.
    static void OpenDisplay(const std::string& leaderboard);

  private:
    std::vector<std::function<void()>> _pending;
};
