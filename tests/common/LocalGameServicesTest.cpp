// The desktop's game-services platform: signing in, reporting scores, what the display shows,
// and scores that outlive a killed game.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/LocalGameServices.h"
#include "common/Social.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ProgramStatic.h"
#include "engine/backends/desktop/SqliteScoreTable.h"
#include "engine/backends/desktop/SqliteSettingsStore.h"
#include "engine/backends/null/FixedLocalClock.h"
#include "engine/backends/null/MemoryScoreTable.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/clock/Ticks.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDir.h"

namespace {

// The one board the platform is built with; a report to another name is refused.
constexpr const char* BOARD = "leaderboard_best_score";

class LocalGameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Program statics outlast a single test, so they are reset before the engine is made. The
        // test that goes through Social needs to start with no active platform.
        engine::ResetProgramStatics();
        engine::Debug::Clear();
        engine = std::make_unique<engine::Engine>();
        engine->Provide<engine::SettingsStore>(&settings);
        engine->AddSystem(&platform);
        platform.currentCharacter = [] { return std::string("Nurse"); };
    }
    // The engine is declared first and would be destroyed last, after the settings and the
    // platform it points to. Resetting it here ends it while they still exist.
    void TearDown() override { engine.reset(); }

    void Frame() { engine->Frame(1.0 / 60.0); }
    // Signs in and lets the answer arrive.
    void SignIn() {
        // No callback is needed to sign in; the result is read from the platform after the frame.
        // The ASSERT below leaves only this helper, so a test goes on after a failed sign-in, with
        // the failure recorded.
        platform.Authenticate(nullptr);
        Frame();
        ASSERT_TRUE(platform.IsLocalUserAuthenticated());
    }
    // Gives nothing when no answer came, which is different from false: comparing an empty
    // optional with false fails, so a test expecting a refusal also proves that the refusal was
    // delivered. The callback writes to a local, so the answer has to come within the one frame
    // run here.
    std::optional<bool> Report(std::int64_t score, const std::string& board = BOARD) {
        std::optional<bool> answer;
        platform.ReportScore(score, board, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        Frame();
        return answer;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::MemorySettingsStore settings;
    engine::MemoryScoreTable scores;
    // 2024-03-05 23:30 local time at UTC+2.
    engine::FixedLocalClock clock{engine::Ticks::FromCivil({2024, 3, 5, 21, 30, 0, 0}), 7200};
    // Declared after the score table and the clock because its constructor is given both.
    LocalGameServices platform{scores, clock, {BOARD}};
};

TEST_F(LocalGameServicesTest, SignInAnswersInALaterFrameAsTheDesktopUserOrTheStoredName) {
    std::optional<bool> answer;
    platform.Authenticate([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(platform.IsLocalUserAuthenticated());
    Frame();
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(platform.IsLocalUserAuthenticated());
    EXPECT_EQ(platform.LocalPlayerName(), LocalGameServices::DesktopUserName());

    // The stored name takes effect at the next sign-in, so the test authenticates again instead of
    // just reading the name.
    settings.SetString(LocalGameServices::PLAYER_NAME_KEY, "Zed");
    platform.Authenticate(nullptr);
    Frame();
    EXPECT_EQ(platform.LocalPlayerName(), "Zed");
}

TEST_F(LocalGameServicesTest, TheRefusalSettingFailsTheSignInAndEveryReport) {
    settings.SetInt(LocalGameServices::REFUSE_SIGN_IN_KEY, 1);
    std::optional<bool> answer;
    platform.Authenticate([&](bool ok) { answer = ok; });
    Frame();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(platform.IsLocalUserAuthenticated());
    // With the sign-in refused, a report to a known board still gets its answer, false, and leaves
    // no row behind.
    EXPECT_EQ(Report(100), false);
    EXPECT_TRUE(scores.Rows().empty());
    EXPECT_TRUE(platform.LoadLeaderboard(BOARD).player.empty());
}

TEST_F(LocalGameServicesTest, AReportIsAcceptedOnlyWhenItsRowIsStored) {
    SignIn();
    EXPECT_EQ(Report(120, "no_such_board"), false);
    // Board and player are good here, so the failed write is the only reason left to refuse. The
    // single row counted below shows that neither refused report was stored.
    scores.FailWrites(true);
    EXPECT_EQ(Report(130), false);
    scores.FailWrites(false);
    EXPECT_EQ(Report(140), true);
    ASSERT_EQ(scores.Rows().size(), 1u);
    const engine::ScoreRecord& row = scores.Rows()[0];
    EXPECT_EQ(row.leaderboard, BOARD);
    EXPECT_EQ(row.player, platform.LocalPlayerName());
    EXPECT_EQ(row.score, 140);
    EXPECT_EQ(row.character, "Nurse");
    EXPECT_EQ(row.time, clock.NowUtc());
}

TEST_F(LocalGameServicesTest, TheDisplayShowsAllTimeTodayOwnRunsAndRank) {
    SignIn();
    const std::string me = platform.LocalPlayerName();
    // The clock stands at 21:30 UTC, 23:30 local at UTC+2. 22:00 UTC on 5 March is local midnight
    // at the end of that day, and one day less gives its start, 22:00 UTC on 4 March.
    const std::int64_t localMidnightUtc = engine::Ticks::FromCivil({2024, 3, 5, 22, 0, 0, 0}) -
                                          engine::Ticks::PER_DAY;  // 00:00 local, 5 March
    // Rows go straight into the table, since a report would stamp them with the fixed clock's
    // time. The times sit around the day's edge: one tick before midnight is yesterday, midnight
    // itself is already today.
    scores.Add({BOARD, "old", 900, "Cop", localMidnightUtc - 1});
    scores.Add({BOARD, me, 300, "Nurse", localMidnightUtc});
    scores.Add({BOARD, "rival", 500, "Cop", localMidnightUtc + 10});
    scores.Add({BOARD, me, 200, "Nurse", localMidnightUtc + 20});
    scores.Add({"other", "x", 9999, "Cop", localMidnightUtc + 30});

    const LeaderboardView view = platform.LoadLeaderboard(BOARD);
    EXPECT_EQ(view.player, me);
    // Five rows were added, but the one on the other board does not count, though its score is the
    // highest.
    ASSERT_EQ(view.allTime.size(), 4u);
    EXPECT_EQ(view.allTime[0].player, "old");
    EXPECT_EQ(view.allTime[0].character, "Cop");
    ASSERT_EQ(view.today.size(), 3u);  // the run just before local midnight was yesterday
    EXPECT_EQ(view.today[0].score, 500);
    ASSERT_EQ(view.ownLatest.size(), 2u);
    // Own runs are ordered by time, not score: the 200 came after the 300 and so stands first.
    EXPECT_EQ(view.ownLatest[0].score, 200);
    // The player's best, 300, stands behind 900 and 500 of all time. Ranked among today's runs
    // alone it would be second.
    EXPECT_EQ(view.rank, 3);
}

TEST_F(LocalGameServicesTest, TheDisplayOpensThroughSocialOnTheFirstLeaderboard) {
    std::vector<std::string> shown;
    const engine::Subscription sub =
        Social::LeaderboardShown.Subscribe([&](const std::string& id) { shown.push_back(id); });
    Social::ShowLeaderboardUI();  // nothing is active yet
    EXPECT_TRUE(shown.empty());
    Social::SetActive(&platform);
    Social::ShowLeaderboardUI();
    EXPECT_EQ(shown, std::vector<std::string>{BOARD});
}

// A child process reports a score, hears "ok" and is killed at once; the row is there after.
TEST(LocalGameServicesDurabilityTest, AScoreSaidToBeStoredSurvivesAKillRightAfter) {
    engine::testing::TempDir dir;
    // Settings and scores share this one database file, and the parent opens it again after the
    // kill.
    const auto file = dir.Path() / engine::SqliteSettingsStore::FILE_NAME;
    // Everything the platform needs is built inside the child, so nothing of it is left in the
    // parent's memory; the single character passed to say is all the parent hears.
    const char said = testsupport::RunInChildThenKill([&](const auto& say) {
        engine::ResetProgramStatics();
        engine::Engine engine;
        engine::SqliteSettingsStore settings(file);
        engine::SqliteScoreTable scores(file);
        engine::FixedLocalClock clock(engine::Ticks::FromCivil({2024, 3, 5, 10, 0, 0, 0}));
        LocalGameServices platform(scores, clock, {BOARD});
        engine.Provide<engine::SettingsStore>(&settings);
        engine.AddSystem(&platform);
        platform.Authenticate(nullptr);
        // Lets the sign-in finish first, because a report is answered false while nobody is signed
        // in. The second frame below delivers the report's own answer.
        engine.Frame(1.0 / 60.0);
        // Starts as a refusal, so a report that is never answered also fails the parent's check.
        char ok = 'n';
        platform.ReportScore(4321, BOARD, [&](bool accepted) { ok = accepted ? 'y' : 'n'; });
        engine.Frame(1.0 / 60.0);
        say(ok);
    });
    ASSERT_EQ(said, 'y');

    // A fresh connection in the parent, so the row can only have come from the file.
    engine::SqliteScoreTable scores(file);
    const std::vector<engine::ScoreRecord> rows = scores.Best(BOARD, 0, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 4321);
}

}  // namespace
