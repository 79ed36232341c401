// Preparing, binding, stepping and finalizing one SQLite statement.
#include "engine/backends/desktop/SqliteStatement.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace engine {

// The connection's message describes its latest failed call, so ask before another call on db
// replaces it.
std::string SqliteErrorText(sqlite3* db, int rc) {
    return fmt::format("{} ({})", db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

SqliteStatement::Use::~Use() {
    // Ends the read a half-stepped SELECT would hold open; the code returned only repeats the last
    // step's error.
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
}

int SqliteStatement::Prepare(sqlite3* db, const char* sql, bool persistent) {
    // Overwriting _stmt without this would leak the statement it held.
    Finalize();
    return sqlite3_prepare_v3(db, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &_stmt,
                              nullptr);
}

void SqliteStatement::Finalize() {
    sqlite3_finalize(_stmt);
    // Lets the destructor finalize again harmlessly, since SQLite ignores a null statement.
    _stmt = nullptr;
}

// Bind indexes count from 1, while ColumnText's columns count from 0.
bool SqliteStatement::BindText(int index, std::string_view text) const {
    return sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC) == SQLITE_OK;
}

bool SqliteStatement::BindInt(int index, int value) const {
    return sqlite3_bind_int(_stmt, index, value) == SQLITE_OK;
}

bool SqliteStatement::BindInt64(int index, std::int64_t value) const {
    return sqlite3_bind_int64(_stmt, index, value) == SQLITE_OK;
}

int SqliteStatement::Step() const {
    return sqlite3_step(_stmt);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    if (text == nullptr) return {};
    // The length is read after the text, because fetching the text may convert the value and
    // change its byte count.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

}  // namespace engine
