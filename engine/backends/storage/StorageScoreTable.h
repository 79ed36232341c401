// Reported scores kept in a key-value storage (the browser's local storage), one stored key a run.
#pragma once

#include <memory>

#include "engine/backends/null/MemoryScoreTable.h"
#include "engine/backends/storage/KeyValueStorage.h"

namespace engine {

// Runs are stored under PREFIX and a zero-padded number in the order reported, as JSON with
// escaped texts; the table reads them all at start and answers from memory. A row that cannot
// be read is skipped with a "SCORES:" warning; a row the storage refuses is not added.
class StorageScoreTable final : public ScoreTable {
  public:
    static constexpr const char* PREFIX = "undead-avenue.scores.";

    explicit StorageScoreTable(std::shared_ptr<KeyValueStorage> storage);

    bool Add(const ScoreRecord& record) override;
    std::vector<ScoreRecord> Best(std::string_view leaderboard, std::int64_t since,
                                  int limit) const override;
    std::vector<ScoreRecord> Latest(std::string_view leaderboard, std::string_view player,
                                    int limit) const override;
    int RankOf(std::string_view leaderboard, std::string_view player) const override;

  private:
    std::shared_ptr<KeyValueStorage> _storage;
    MemoryScoreTable _rows;
    std::uint64_t _next = 0;  // the number of the next row's key
};

}  // namespace engine
