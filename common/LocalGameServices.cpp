// Sign-in as the desktop's user and a leaderboard kept in the data folder.
#include "common/LocalGameServices.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/Log.h"
#include "engine/clock/Ticks.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/ScoreTable.h"
#include "engine/settings/PlayerPrefs.h"

namespace {

// Keeps one player's sign-in state and passes scores to and from the score table. Authenticate
// settles the name, but _player and _authenticated change only when its deferred answer runs;
// before the first such answer ReportScore turns scores away and LoadLeaderboard leaves out the
// player's own part. A score that passes the checks is written at once and its outcome handed to
// CompleteReportLater. Runs turns the table's rows into the form the view holds.
std::vector<LeaderboardView::Run> Runs(const std::vector<engine::ScoreRecord>& rows) {
    std::vector<LeaderboardView::Run> runs;
    runs.reserve(rows.size());
    for (const engine::ScoreRecord& row : rows) {
        runs.push_back({row.player, row.score, row.character, row.time});
    }
    return runs;
}

}  // namespace

LocalGameServices::LocalGameServices(engine::ScoreTable& scores, const engine::LocalClock& clock,
                                     std::vector<std::string> leaderboards)
    : _scores(scores), _clock(clock), _leaderboards(std::move(leaderboards)) {}

// Tries the password database, then USER, then a fixed name, passing over empty values, so the
// result is never empty. The returned string is a copy, as getpwuid may reuse its storage on the
// next call.
std::string LocalGameServices::DesktopUserName() {
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_name != nullptr && entry->pw_name[0] != '\0') {
        return entry->pw_name;
    }
    if (const char* user = std::getenv("USER"); user != nullptr && user[0] != '\0') return user;
    return "Player";
}

void LocalGameServices::DebugLog(const std::string& line) const {
    if (_debugLog) engine::Debug::Log("GAMES: " + line);
}

bool LocalGameServices::IsKnown(std::string_view leaderboard) const {
    return std::find(_leaderboards.begin(), _leaderboards.end(), leaderboard) !=
           _leaderboards.end();
}

void LocalGameServices::InitializeInstance(const GamesClientConfiguration& /*configuration*/) {
    // Nothing of the local platform depends on the client's options; a second set-up (each
    // load of the scene makes one) keeps the signed-in player.
    ++_initializeCount;
}

void LocalGameServices::Authenticate(Completion done) {
    if (engine::PlayerPrefs::GetInt(REFUSE_SIGN_IN_KEY, 0) == 1) {
        DebugLog("sign-in refused by the setting " + std::string(REFUSE_SIGN_IN_KEY));
        // A refusal changes neither _player nor _authenticated, so an earlier sign-in stays in
        // force.
        Later([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    const std::string stored = engine::PlayerPrefs::GetString(PLAYER_NAME_KEY, "");
    std::string player = stored.empty() ? DesktopUserName() : stored;
    DebugLog("signing in as " + player);
    // The name is fixed now, but the state changes with the answer, just before done is called, so
    // the callback already sees the player signed in. The platform must still exist when this
    // runs.
    Later([this, player = std::move(player), done = std::move(done)] {
        _player = player;
        _authenticated = true;
        DebugLog("signed in as " + _player);
        if (done) done(true);
    });
}

void LocalGameServices::ReportScore(std::int64_t score, std::string_view leaderboard,
                                    Completion done) {
    // Stays false on both refusals, so they reach the callback by the same path as a stored score.
    bool accepted = false;
    if (!_authenticated) {
        DebugLog(fmt::format("score {} not reported: nobody is signed in", score));
    } else if (!IsKnown(leaderboard)) {
        DebugLog(fmt::format("score {} not reported: no leaderboard \"{}\"", score, leaderboard));
    } else {
        engine::ScoreRecord record;
        record.leaderboard = std::string(leaderboard);
        record.player = _player;
        record.score = score;
        // currentCharacter may be unset; the row then has an empty character.
        record.character = currentCharacter ? currentCharacter() : std::string();
        record.time = _clock.NowUtc();
        // Written now, so the row is kept before the callback can say it was.
        accepted = _scores.Add(record);
        DebugLog(fmt::format("score {} to \"{}\": {}", score, leaderboard,
                             accepted ? "stored" : "not stored"));
    }
    CompleteReportLater(score, accepted, std::move(done));
}

void LocalGameServices::ShowLeaderboardUI() {
    const std::string leaderboard = _leaderboards.empty() ? std::string() : _leaderboards.front();
    DebugLog("leaderboard display \"" + leaderboard + "\"");
    OpenDisplay(leaderboard);
}

LeaderboardView LocalGameServices::LoadLeaderboard(std::string_view leaderboard) const {
    LeaderboardView view;
    view.leaderboard = std::string(leaderboard);
    view.player = _authenticated ? _player : std::string();
    // The lowest possible time as the start leaves no row out by its age.
    view.allTime =
        Runs(_scores.Best(leaderboard, std::numeric_limits<std::int64_t>::min(), BEST_RUNS));
    const std::int64_t localNow = _clock.NowLocalTicks();
    // The remainder is the time since local midnight: at 15:00 it is 15 hours of ticks, and taking
    // it off leaves 00:00 of the same day. Rows are stamped in UTC, so midnight is converted
    // before the table is asked.
    const std::int64_t localMidnight = localNow - localNow % engine::Ticks::PER_DAY;
    view.today = Runs(_scores.Best(leaderboard, _clock.LocalTicksToUtc(localMidnight), BEST_RUNS));
    // Without a player the own runs and the rank keep the view's defaults.
    if (_authenticated) {
        view.ownLatest = Runs(_scores.Latest(leaderboard, _player, OWN_RUNS));
        view.rank = _scores.RankOf(leaderboard, _player);
    }
    return view;
}
