// Deferred completions of the game-services platform, and the active platform.
#include "common/GameServicesPlatform.h"

#include "engine/Log.h"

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

void Social::ReportScore(std::int64_t score, std::string_view leaderboard,
                         GameServicesPlatform::Completion done) {
    GameServicesPlatform* platform = _active;
    if (platform == nullptr) {
        engine::Debug::Log(
            "SOCIAL: no game-services platform is active; the score is not reported");
        ScoreReported.Raise(score, false);
        if (done) done(false);
        return;
    }
    platform->ReportScore(score, leaderboard, std::move(done));
}

void Social::ShowLeaderboardUI() {
    GameServicesPlatform* platform = _active;
    if (platform == nullptr) {
        engine::Debug::Log(
            "SOCIAL: no game-services platform is active; the leaderboard cannot open");
        return;
    }
    platform->ShowLeaderboardUI();
}
