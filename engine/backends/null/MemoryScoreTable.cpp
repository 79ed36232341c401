// Scores in memory.
#include "engine/backends/null/MemoryScoreTable.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// Keeps accepted scores as rows in _rows, in the order reported, and answers each query by
// scanning that list afresh. Add is the one place that appends; while _failWrites is set it
// refuses and leaves the rows untouched. The list queries match leaderboard names exactly and
// return copies, so a caller may change what it gets.
bool MemoryScoreTable::Add(const ScoreRecord& record) {
    if (_failWrites) {
        Debug::LogWarning("SCORES: the score cannot be stored: the table refuses writes");
        return false;
    }
    _rows.push_back(record);
    return true;
}

std::vector<ScoreRecord> MemoryScoreTable::Best(std::string_view leaderboard, std::int64_t since,
                                                int limit) const {
    std::vector<ScoreRecord> rows;
    for (const ScoreRecord& row : _rows) {
        if (row.leaderboard == leaderboard && row.time >= since) rows.push_back(row);
    }
    // A stable sort leaves equal scores in the order reported, so the earlier of two 70s comes
    // first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ScoreRecord& a, const ScoreRecord& b) { return a.score > b.score; });
    // A negative limit counts as 0; cast straight to size_t it would become huge and cut nothing.
    if (rows.size() > static_cast<size_t>(std::max(limit, 0))) {
        rows.resize(static_cast<size_t>(std::max(limit, 0)));
    }
    return rows;
}

std::vector<ScoreRecord> MemoryScoreTable::Latest(std::string_view leaderboard,
                                                  std::string_view player, int limit) const {
    std::vector<ScoreRecord> rows;
    for (auto it = _rows.rbegin(); it != _rows.rend(); ++it) {
        if (static_cast<int>(rows.size()) >= limit) break;
        if (it->leaderboard == leaderboard && it->player == player) rows.push_back(*it);
    }
    return rows;
}

int MemoryScoreTable::RankOf(std::string_view leaderboard, std::string_view player) const {
    bool found = false;
    std::int64_t best = 0;
    for (const ScoreRecord& row : _rows) {
        if (row.leaderboard != leaderboard || row.player != player) continue;
        best = found ? std::max(best, row.score) : row.score;
        found = true;
    }
    if (!found) return 0;
    int above = 0;
    for (const ScoreRecord& row : _rows) {
        // Only strictly higher rows count: with 90, 70 and 70 on the board, a best of 70 ranks 2.
        if (row.leaderboard == leaderboard && row.score > best) ++above;
    }
    return above + 1;
}

}  // namespace engine
