// The score table of headless runs and tests: rows in memory, gone with the program.
#pragma once

#include "engine/platform/ScoreTable.h"

namespace engine {

class MemoryScoreTable final : public ScoreTable {
  public:
    bool Add(const ScoreRecord& record) override;
    std::vector<ScoreRecord> Best(std::string_view leaderboard, std::int64_t since,
                                  int limit) const override;
    std::vector<ScoreRecord> Latest(std::string_view leaderboard, std::string_view player,
                                    int limit) const override;
    int RankOf(std::string_view leaderboard, std::string_view player) const override;

    // A test makes the table refuse its next writes, as a full disk would.
    void FailWrites(bool fail) { _failWrites = fail; }
    const std::vector<ScoreRecord>& Rows() const { return _rows; }

  private:
    std::vector<ScoreRecord> _rows;  // in the order reported
    bool _failWrites = false;
};

}  // namespace engine
