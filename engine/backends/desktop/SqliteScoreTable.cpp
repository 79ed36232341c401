// The "scores" table: opening it, and its prepared writes and reads.
#include "engine/backends/desktop/SqliteScoreTable.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/backends/desktop/SqliteStatement.h"

namespace engine {
namespace {

// Stores scores in an SQLite table and answers best, latest and rank queries through four
// statements prepared once at opening. The constructor runs Open and closes everything again if a
// step fails, so a null _db marks the table as unusable and the public reads and writes test it
// first. Each of them then takes a Use guard, binds its parameters and steps its statement. Even
// the const reads change the state of these shared statements, so calls must not overlap.
constexpr int BUSY_TIMEOUT_MS = 2000;

// The index keeps each board's rows in score order, which suits both the best list and the rank's
// count of higher scores.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS scores ("
    "leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "character TEXT NOT NULL, time INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, score DESC);";

}  // namespace

SqliteScoreTable::SqliteScoreTable(std::filesystem::path file) : _file(std::move(file)) {
    if (!Open()) Close();
}

SqliteScoreTable::~SqliteScoreTable() {
    Close();
}

bool SqliteScoreTable::Open() {
    int rc =
        sqlite3_open_v2(_file.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Captures rc by reference, so a check has to assign rc before calling this or the warning
    // reports an older result.
    auto fail = [&](std::string_view what) {
        Debug::LogWarning(fmt::format("SCORES: {} {}: {}; no score will be kept", what,
                                      _file.string(), SqliteErrorText(_db, rc)));
        return false;
    };
    // SQLite usually hands back a connection even when opening fails; it is kept for the error
    // text and released by the constructor's Close.
    if (rc != SQLITE_OK) return fail("cannot open");
    sqlite3_extended_result_codes(_db, 1);
    // A lock held by another connection is retried for up to two seconds, during which the calling
    // thread waits.
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    if ((rc = sqlite3_exec(_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_exec(_db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) !=
            SQLITE_OK) {
        return fail("cannot set up");
    }
    if ((rc = sqlite3_exec(_db, CREATE_TABLE, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail("cannot make the table in");
    }
    // Equal scores list the earlier row first. The rank is one more than the number of rows with a
    // higher score: with 900, 900 and 700 on a board, the holder of 700 gets 2 + 1 = 3 and both
    // holders of 900 get 1. A player without a row has a NULL maximum and gets 0.
    const struct {
        SqliteStatement* stmt;
        const char* sql;
    } statements[] = {
        {&_insert,
         "INSERT INTO scores (leaderboard, player, score, character, time) "
         "VALUES (?1, ?2, ?3, ?4, ?5)"},
        {&_best,
         "SELECT leaderboard, player, score, character, time FROM scores "
         "WHERE leaderboard = ?1 AND time >= ?2 ORDER BY score DESC, rowid ASC LIMIT ?3"},
        {&_latest,
         "SELECT leaderboard, player, score, character, time FROM scores "
         "WHERE leaderboard = ?1 AND player = ?2 ORDER BY rowid DESC LIMIT ?3"},
        {&_rank,
         "SELECT CASE WHEN best IS NULL THEN 0 ELSE "
         "(SELECT count(*) FROM scores WHERE leaderboard = ?1 AND score > best) + 1 END "
         "FROM (SELECT max(score) AS best FROM scores WHERE leaderboard = ?1 AND player = ?2)"},
    };
    for (const auto& s : statements) {
        if ((rc = s.stmt->Prepare(_db, s.sql, true)) != SQLITE_OK) {
            return fail("cannot prepare the statements of");
        }
    }
    return true;
}

void SqliteScoreTable::Close() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    for (SqliteStatement* stmt : {&_insert, &_best, &_latest, &_rank}) stmt->Finalize();
    if (_db != nullptr) sqlite3_close(_db);
    _db = nullptr;
}

bool SqliteScoreTable::Add(const ScoreRecord& record) {
    if (_db == nullptr) {
        Debug::LogWarning("SCORES: the score cannot be stored: no database is open");
        return false;
    }
    // One statement outside a transaction is its own transaction: it is committed, or not there.
    const SqliteStatement::Use use = _insert.Using();
    _insert.BindText(1, record.leaderboard);
    _insert.BindText(2, record.player);
    _insert.BindInt64(3, record.score);
    _insert.BindText(4, record.character);
    _insert.BindInt64(5, record.time);
    const int rc = _insert.Step();
    // An insert yields no rows, so SQLITE_DONE is its only success.
    if (rc != SQLITE_DONE) {
        Debug::LogWarning(
            fmt::format("SCORES: the score cannot be stored: {}", SqliteErrorText(_db, rc)));
        return false;
    }
    return true;
}

std::vector<ScoreRecord> SqliteScoreTable::ReadRows(const SqliteStatement& stmt) const {
    std::vector<ScoreRecord> rows;
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
        // Columns count from 0, unlike the parameters, and their order must match the SELECT lists
        // of both _best and _latest.
        rows.push_back({stmt.ColumnText(0), stmt.ColumnText(1), sqlite3_column_int64(stmt.get(), 2),
                        stmt.ColumnText(3), sqlite3_column_int64(stmt.get(), 4)});
    }
    // Rows read before an error are still returned, so a short list may come with a warning.
    if (rc != SQLITE_DONE) {
        Debug::LogWarning(
            fmt::format("SCORES: the scores cannot be read: {}", SqliteErrorText(_db, rc)));
    }
    return rows;
}

std::vector<ScoreRecord> SqliteScoreTable::Best(std::string_view leaderboard, std::int64_t since,
                                                int limit) const {
    if (_db == nullptr) return {};
    const SqliteStatement::Use use = _best.Using();
    _best.BindText(1, leaderboard);
    _best.BindInt64(2, since);
    // SQLite takes a negative limit as no limit, and 0 gives an empty list.
    _best.BindInt(3, limit);
    return ReadRows(_best);
}

std::vector<ScoreRecord> SqliteScoreTable::Latest(std::string_view leaderboard,
                                                  std::string_view player, int limit) const {
    if (_db == nullptr) return {};
    const SqliteStatement::Use use = _latest.Using();
    _latest.BindText(1, leaderboard);
    _latest.BindText(2, player);
    _latest.BindInt(3, limit);
    return ReadRows(_latest);
}

int SqliteScoreTable::RankOf(std::string_view leaderboard, std::string_view player) const {
    if (_db == nullptr) return 0;
    const SqliteStatement::Use use = _rank.Using();
    _rank.BindText(1, leaderboard);
    _rank.BindText(2, player);
    const int rc = _rank.Step();
    // The inner max() yields a row even for an unknown player, so no row here means an error; the
    // caller gets 0 either way.
    if (rc != SQLITE_ROW) {
        Debug::LogWarning(
            fmt::format("SCORES: the rank cannot be read: {}", SqliteErrorText(_db, rc)));
        return 0;
    }
    return sqlite3_column_int(_rank.get(), 0);
}

}  // namespace engine
