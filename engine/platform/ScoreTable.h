// A table of reported scores: one row a run, kept by the leaderboard it was reported to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScoreRecord {
    std::string leaderboard;
    std::string player;
    std::int64_t score = 0;
    std::string character;
    std::int64_t time = 0;  // UTC ticks (engine/clock/Ticks.h)

    bool operator==(const ScoreRecord& other) const = default;
};

// What every score table keeps to:
// - Add returns true only once the row is stored for good: a program killed right after still
//   has it at the next start. A row that cannot be stored returns false, with a "SCORES:"
//   warning, and leaves the table as it was.
// - Best gives the highest scores of a leaderboard reported at or after `since`, highest first;
//   equal scores keep the order they were reported in. Latest gives a player's last runs,
//   newest first. Both give at most `limit` rows.
// - RankOf is the place of a player's best score among all the leaderboard's runs (1 is the
//   top; runs with an equal score share the place); 0 when the player has no run there.
class ScoreTable {
  public:
    virtual ~ScoreTable() = default;

    virtual bool Add(const ScoreRecord& record) = 0;
    virtual std::vector<ScoreRecord> Best(std::string_view leaderboard, std::int64_t since,
                                          int limit) const = 0;
    virtual std::vector<ScoreRecord> Latest(std::string_view leaderboard, std::string_view player,
                                            int limit) const = 0;
    virtual int RankOf(std::string_view leaderboard, std::string_view player) const = 0;
};

}  // namespace engine
