// A prepared SQLite statement that finalizes itself, with the binds and reads the stores make.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// SQLite's message for a result code, the connection's own when there is a connection.
std::string SqliteErrorText(sqlite3* db, int rc);

// A handle: binding, stepping and reading change the statement, never which statement this is,
// so they are const and a const store can read through its prepared statements.
class SqliteStatement {
  public:
    // Resets the statement and clears its bindings when the scope that used it ends, whatever
    // the outcome, so nothing bound outlives the step it was bound for.
    class Use {
      public:
        explicit Use(sqlite3_stmt* stmt) : _stmt(stmt) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        sqlite3_stmt* _stmt;
    };

    SqliteStatement() = default;
    ~SqliteStatement() { Finalize(); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Gives SQLite's result code. `persistent` tells SQLite the statement is kept and used many
    // times.
    int Prepare(sqlite3* db, const char* sql, bool persistent);
    // A kept statement is finalized before its connection closes.
    void Finalize();

    [[nodiscard]] Use Using() const { return Use(_stmt); }
    // The text is not copied: it must stay alive until the statement is reset.
    bool BindText(int index, std::string_view text) const;
    bool BindInt(int index, int value) const;
    bool BindInt64(int index, std::int64_t value) const;
    int Step() const;
    // A column's text as stored, NUL bytes included; empty for NULL.
    std::string ColumnText(int column) const;
    sqlite3_stmt* get() const { return _stmt; }

  private:
    sqlite3_stmt* _stmt = nullptr;
};

}  // namespace engine
