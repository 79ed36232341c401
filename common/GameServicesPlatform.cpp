// Deferred completions of the game-services platform.
#include "common/GameServicesPlatform.h"

#include "common/Social.h"

void GameServicesPlatform::BeginFrame() {
    if (_pending.empty()) return;
    // A completion may ask for more; those wait for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(_pending);
    for (const auto& completion : due) completion();
}

void GameServicesPlatform::Later(std::function<void()> completion) {
    _pending.push_back(std::move(completion));
}

void GameServicesPlatform::CompleteReportLater(std::int64_t score, bool accepted, Completion done) {
    Later([score, accepted, done = std::move(done)] {
        Social::ScoreReported.Raise(score, accepted);
        if (done) done(accepted);
    });
}

void GameServicesPlatform::OpenDisplay(const std::string& leaderboard) {
    Social::LeaderboardShown.Raise(leaderboard);
}
