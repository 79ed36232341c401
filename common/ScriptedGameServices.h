// The game-services platform of tests: answers as the test sets it, remembers what it was asked.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/GameServicesPlatform.h"

// Answers from public fields that a test sets and notes the requests it gets, with no table or
// clock behind it. Sign-ins and reports are answered through Later and CompleteReportLater, so a
// successful sign-in sets signedIn when the deferred answer runs, not at the request. A report
// does not depend on signedIn.
class ScriptedGameServices final : public GameServicesPlatform {
  public:
    // The answers.
    bool signedIn = false;
    bool signInSucceeds = true;
    bool reportsSucceed = true;
    LeaderboardView view;

    // What was asked.
    int initializeCount = 0;
    bool debugLogEnabled = false;
    int signInRequests = 0;
    int displayRequests = 0;
    std::vector<std::pair<std::int64_t, std::string>> reports;

    void InitializeInstance(const GamesClientConfiguration& /*configuration*/) override {
        ++initializeCount;
    }
    void SetDebugLogEnabled(bool enabled) override { debugLogEnabled = enabled; }
    bool IsLocalUserAuthenticated() const override { return signedIn; }
    void Authenticate(Completion done) override {
        ++signInRequests;
        // Copied at the request, so a change to signInSucceeds before the answer comes affects
        // only later sign-ins.
        const bool success = signInSucceeds;
        Later([this, success, done = std::move(done)] {
            if (success) signedIn = true;
            if (done) done(success);
        });
    }
    void ReportScore(std::int64_t score, std::string_view leaderboard, Completion done) override {
        // Remembered whatever the answer will be, so a failed report is listed too.
        reports.emplace_back(score, std::string(leaderboard));
        CompleteReportLater(score, reportsSucceed, std::move(done));
    }
    void ShowLeaderboardUI() override {
        ++displayRequests;
        OpenDisplay(view.leaderboard);
    }
    LeaderboardView LoadLeaderboard(std::string_view /*leaderboard*/) const override {
        return view;
    }
};
