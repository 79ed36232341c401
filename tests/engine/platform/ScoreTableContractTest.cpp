// What every score table promises, run against the memory one, the SQLite one and the one over a
// key-value storage (the browser's).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/desktop/SqliteScoreTable.h"
#include "engine/backends/desktop/SqliteSettingsStore.h"
#include "engine/backends/null/MemoryScoreTable.h"
#include "engine/backends/storage/StorageScoreTable.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Runs one set of parameterised tests against three score tables, then two tests that concern the
// SQLite one alone. Each row of the kind table holds a factory, which SetUp calls with the test's
// own scratch folder, so a test begins with an empty table. Tests fill it through the fixture's
// Add and compare whole rows, or just their scores, with what Best, Latest and RankOf return. The
// SQLite tests build their tables themselves, because they reopen a file, look into it or make
// opening fail.
struct TableKind {
    const char* name;
    std::function<std::unique_ptr<ScoreTable>(const std::filesystem::path& folder)> make;
};

// Only the SQLite factory uses the folder; the other two keep their rows in memory and ignore it.
// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
const TableKind TABLE_KINDS[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryScoreTable>(); }},
    {"Sqlite",
     [](const std::filesystem::path& folder) {
         return std::make_unique<SqliteScoreTable>(folder / SqliteSettingsStore::FILE_NAME);
     }},
    {"Storage",
     [](const std::filesystem::path&) {
         return std::make_unique<StorageScoreTable>(std::make_shared<MemoryKeyValueStorage>());
     }},
};

constexpr const char* BOARD = "best";

class ScoreTableContractTest : public ::testing::TestWithParam<TableKind> {
  protected:
    void SetUp() override { table = GetParam().make(dir.Path()); }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so later checks
    // still run and may fail as a consequence.
    void Add(const std::string& player, std::int64_t score, std::int64_t time,
             const std::string& board = BOARD) {
        ASSERT_TRUE(table->Add({board, player, score, "Runner", time}));
    }
    // Drops all but the scores so that order and count can be checked in one comparison; which
    // player holds a tied score has to be checked separately.
    static std::vector<std::int64_t> Scores(const std::vector<ScoreRecord>& rows) {
        std::vector<std::int64_t> scores;
        for (const ScoreRecord& row : rows) scores.push_back(row.score);
        return scores;
    }

    // Declared before the table so that it is destroyed after it: the SQLite table has its file in
    // this folder.
    testing::TempDir dir;
    std::unique_ptr<ScoreTable> table;
};

TEST_P(ScoreTableContractTest, ARowComesBackAsItWasAdded) {
    // Two-byte UTF-8, both kinds of quote and a piece of SQL: text spliced into a statement
    // instead of bound to it would come back changed or make the statement fail.
    const ScoreRecord row{BOARD, "ana \xC3\xA9 'quote\"", 1234, "Nurse; DROP TABLE scores", 99};
    ASSERT_TRUE(table->Add(row));
    EXPECT_EQ(table->Best(BOARD, 0, 10), std::vector<ScoreRecord>{row});
    EXPECT_EQ(table->Latest(BOARD, row.player, 10), std::vector<ScoreRecord>{row});
}

TEST_P(ScoreTableContractTest, BestIsHighestFirstWithinItsBoardTimeAndLimit) {
    Add("a", 50, 10);
    Add("b", 70, 20);
    Add("c", 50, 30);  // ties keep the order of reporting
    Add("d", 90, 40, "other");
    Add("e", 10, 50);
    EXPECT_EQ(Scores(table->Best(BOARD, 0, 10)), (std::vector<std::int64_t>{70, 50, 50, 10}));
    // The limit of 3 cuts off the 10 and leaves 70, 50, 50, so the tied rows sit at indexes 1 and
    // 2.
    const std::vector<ScoreRecord> tied = table->Best(BOARD, 0, 3);
    ASSERT_EQ(tied.size(), 3u);
    EXPECT_EQ(tied[1].player, "a");
    EXPECT_EQ(tied[2].player, "c");
    // The earliest time is inclusive: c, added at exactly 30, stays along with e at 50, while a at
    // 10 and b at 20 drop out.
    EXPECT_EQ(Scores(table->Best(BOARD, 30, 10)), (std::vector<std::int64_t>{50, 10}));
    EXPECT_TRUE(table->Best("missing", 0, 10).empty());
}

TEST_P(ScoreTableContractTest, LatestIsThePlayersOwnRunsNewestFirst) {
    Add("me", 5, 1);
    Add("you", 9, 2);
    Add("me", 7, 3);
    Add("me", 6, 4);
    // The player's runs are 5, 7 and 6 at times 1, 3 and 4. The newest two are 6 and then 7, so
    // ordering by score would fail here.
    EXPECT_EQ(Scores(table->Latest(BOARD, "me", 2)), (std::vector<std::int64_t>{6, 7}));
    EXPECT_TRUE(table->Latest(BOARD, "nobody", 5).empty());
}

TEST_P(ScoreTableContractTest, RankIsThePlaceOfThePlayersBestRun) {
    // Zero stands for a player with no run on the board; real places start at 1.
    EXPECT_EQ(table->RankOf(BOARD, "me"), 0);
    Add("me", 40, 1);
    Add("you", 90, 2);
    Add("me", 60, 3);
    Add("them", 60, 4);
    Add("them", 10, 5, "other");
    EXPECT_EQ(table->RankOf(BOARD, "you"), 1);
    EXPECT_EQ(table->RankOf(BOARD, "me"), 2);    // 90 is above its 60
    EXPECT_EQ(table->RankOf(BOARD, "them"), 2);  // an equal score shares the place
    // Boards are ranked apart: the 10 is alone on this one, and the higher scores on the first
    // board do not push it down.
    EXPECT_EQ(table->RankOf("other", "them"), 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, ScoreTableContractTest, ::testing::ValuesIn(TABLE_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

// The SQLite table shares the settings database and is kept across openings.
TEST(SqliteScoreTableTest, ScoresShareTheSettingsFileAndOutliveTheTable) {
    testing::TempDir dir;
    const auto file = dir.Path() / SqliteSettingsStore::FILE_NAME;
    {
        // Both objects hold the same file open inside this block. Its closing brace destroys them,
        // so the reads further down can only come from what was kept in the file.
        SqliteSettingsStore settings(file);
        settings.SetInt("HIGHSCORE", 300);
        SqliteScoreTable scores(file);
        ASSERT_TRUE(scores.IsOpen());
        EXPECT_TRUE(scores.Add({BOARD, "me", 300, "Runner", 7}));
    }
    SqliteSettingsStore settings(file);
    // The extra table in the file must not disturb the settings store: it still persists, reports
    // no file moved aside and finds its old value.
    EXPECT_TRUE(settings.IsPersistent());
    EXPECT_TRUE(settings.MovedAsideTo().empty());
    EXPECT_EQ(settings.GetInt("HIGHSCORE", 0), 300);
    SqliteScoreTable scores(file);
    ASSERT_EQ(scores.Best(BOARD, 0, 10).size(), 1u);

    // A plain connection reads the schema directly, joining the column names into one string so
    // that a single comparison covers names and order.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT group_concat(name, ',') FROM pragma_table_info('scores')",
                           -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone once that is finalized, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                 "leaderboard,player,score,character,time");
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SqliteScoreTableTest, AFolderThatCannotHoldTheFileKeepsNoScore) {
    testing::TempDir dir;
    // SQLite creates a missing file but not a missing folder, so opening fails. The table must
    // then stay usable: Add reports false, Best is empty and RankOf gives 0, as for an unknown
    // player.
    SqliteScoreTable scores(dir.Path() / "no-such-folder" / "settings.db");
    EXPECT_FALSE(scores.IsOpen());
    EXPECT_FALSE(scores.Add({BOARD, "me", 1, "", 0}));
    EXPECT_TRUE(scores.Best(BOARD, 0, 10).empty());
    EXPECT_EQ(scores.RankOf(BOARD, "me"), 0);
}

}  // namespace
}  // namespace engine
