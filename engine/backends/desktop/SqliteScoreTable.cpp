// The "scores" table: opening it, and its prepared writes and reads.
#include "engine/backends/desktop/SqliteScoreTable.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS scores ("
    "leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "character TEXT NOT NULL, time INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, score DESC);";

std::string ErrorText(sqlite3* db, int rc) {
    return fmt::format("{} ({})", db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text != nullptr ? text : "";
}

// A statement is reset and unbound when the scope that used it ends, whatever the outcome.
struct Using {
    sqlite3_stmt* stmt;
    ~Using() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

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
    auto fail = [&](std::string_view what) {
        Debug::LogWarning(fmt::format("SCORES: {} {}: {}; no score will be kept", what,
                                      _file.string(), ErrorText(_db, rc)));
        return false;
    };
    if (rc != SQLITE_OK) return fail("cannot open");
    sqlite3_extended_result_codes(_db, 1);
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
    const struct {
        sqlite3_stmt** stmt;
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
        rc = sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) return fail("cannot prepare the statements of");
    }
    return true;
}

void SqliteScoreTable::Close() {
    for (sqlite3_stmt** stmt : {&_insert, &_best, &_latest, &_rank}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (_db != nullptr) sqlite3_close(_db);
    _db = nullptr;
}

bool SqliteScoreTable::Add(const ScoreRecord& record) {
    if (_db == nullptr) {
        Debug::LogWarning("SCORES: the score cannot be stored: no database is open");
        return false;
    }
    // One statement outside a transaction is its own transaction: it is committed, or not there.
    Using use{_insert};
    BindText(_insert, 1, record.leaderboard);
    BindText(_insert, 2, record.player);
    sqlite3_bind_int64(_insert, 3, record.score);
    BindText(_insert, 4, record.character);
    sqlite3_bind_int64(_insert, 5, record.time);
    const int rc = sqlite3_step(_insert);
    if (rc != SQLITE_DONE) {
        Debug::LogWarning(
            fmt::format("SCORES: the score cannot be stored: {}", ErrorText(_db, rc)));
        return false;
    }
    return true;
}

std::vector<ScoreRecord> SqliteScoreTable::ReadRows(sqlite3_stmt* stmt) const {
    std::vector<ScoreRecord> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rows.push_back({ColumnText(stmt, 0), ColumnText(stmt, 1), sqlite3_column_int64(stmt, 2),
                        ColumnText(stmt, 3), sqlite3_column_int64(stmt, 4)});
    }
    if (rc != SQLITE_DONE) {
        Debug::LogWarning(fmt::format("SCORES: the scores cannot be read: {}", ErrorText(_db, rc)));
    }
    return rows;
}

std::vector<ScoreRecord> SqliteScoreTable::Best(std::string_view leaderboard, std::int64_t since,
                                                int limit) const {
    if (_db == nullptr) return {};
    Using use{_best};
    BindText(_best, 1, leaderboard);
    sqlite3_bind_int64(_best, 2, since);
    sqlite3_bind_int(_best, 3, limit);
    return ReadRows(_best);
}

std::vector<ScoreRecord> SqliteScoreTable::Latest(std::string_view leaderboard,
                                                  std::string_view player, int limit) const {
    if (_db == nullptr) return {};
    Using use{_latest};
    BindText(_latest, 1, leaderboard);
    BindText(_latest, 2, player);
    sqlite3_bind_int(_latest, 3, limit);
    return ReadRows(_latest);
}

int SqliteScoreTable::RankOf(std::string_view leaderboard, std::string_view player) const {
    if (_db == nullptr) return 0;
    Using use{_rank};
    BindText(_rank, 1, leaderboard);
    BindText(_rank, 2, player);
    const int rc = sqlite3_step(_rank);
    if (rc != SQLITE_ROW) {
        Debug::LogWarning(fmt::format("SCORES: the rank cannot be read: {}", ErrorText(_db, rc)));
        return 0;
    }
    return sqlite3_column_int(_rank, 0);
}

}  // namespace engine
