// Reported scores in the data folder's SQLite database, in a table named "scores".
#pragma once

#include <filesystem>

#include "engine/backends/desktop/SqliteStatement.h"
#include "engine/platform/ScoreTable.h"

struct sqlite3;

namespace engine {

// Shares the settings database: open it after the settings store has opened (and, when it was
// new, laid out) the file. Each report is its own transaction in WAL mode, so a row that Add
// returned true for is in the log file and survives the game being killed at once. A file that
// cannot be opened leaves the table empty and every Add false ("SCORES:" warnings). One thread
// only.
class SqliteScoreTable final : public ScoreTable {
  public:
    explicit SqliteScoreTable(std::filesystem::path file);
    ~SqliteScoreTable() override;
    SqliteScoreTable(const SqliteScoreTable&) = delete;
    SqliteScoreTable& operator=(const SqliteScoreTable&) = delete;

    bool IsOpen() const { return _db != nullptr; }

    bool Add(const ScoreRecord& record) override;
    std::vector<ScoreRecord> Best(std::string_view leaderboard, std::int64_t since,
                                  int limit) const override;
    std::vector<ScoreRecord> Latest(std::string_view leaderboard, std::string_view player,
                                    int limit) const override;
    int RankOf(std::string_view leaderboard, std::string_view player) const override;

  private:
    bool Open();
    void Close();
    std::vector<ScoreRecord> ReadRows(const SqliteStatement& stmt) const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    SqliteStatement _insert;
    SqliteStatement _best;
    SqliteStatement _latest;
    SqliteStatement _rank;
};

}  // namespace engine
