// Reports and the display through the active platform, or their failure with none active.
#include "common/Social.h"

#include "engine/Log.h"

// Passes reports and display requests on to whichever platform is set, and with none set answers a
// report itself as failed.
void Social::ReportScore(std::int64_t score, std::string_view leaderboard,
                         GameServicesPlatform::Completion done) {
    GameServicesPlatform* platform = _active;
    if (platform == nullptr) {
        engine::Debug::Log(
            "SOCIAL: no game-services platform is active; the score is not reported");
        // The event is raised before the callback, and both run inside this call, so a caller must
        // be ready for its callback before ReportScore returns.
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
