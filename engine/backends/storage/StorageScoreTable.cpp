// Scores in a key-value storage, read once at start and written through.
#include "engine/backends/storage/StorageScoreTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {
namespace {

// Each run is written as one JSON object under its own numbered key and mirrored in a table in
// memory. The constructor lists the keys, sorts them, turns each stored text back into a record
// through ReadRow and fills the mirror. Add writes the storage first and the mirror second. The
// queries ask only the mirror, so rows written to the storage by other means after construction do
// not show up.
std::string RowKey(std::uint64_t number) {
    return fmt::format("{}{:012}", StorageScoreTable::PREFIX, number);
}

std::optional<ScoreRecord> ReadRow(const std::string& text) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so fails the next check.
    const nlohmann::json row = nlohmann::json::parse(text, nullptr, false);
    if (!row.is_object()) return std::nullopt;
    auto field = [&](const char* name) -> std::optional<std::string> {
        const auto it = row.find(name);
        if (it == row.end() || !it->is_string()) return std::nullopt;
        // A bad escape gives nullopt just as a missing field does, so either one rejects the whole
        // row.
        return UnescapeFromStorage(it->get<std::string>());
    };
    auto number = [&](const char* name) -> std::optional<std::int64_t> {
        const auto it = row.find(name);
        // A number written with a fraction, such as 12.0, is a float to the JSON library and is
        // refused.
        if (it == row.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<std::int64_t>();
    };
    const auto board = field("leaderboard");
    const auto player = field("player");
    const auto character = field("character");
    const auto score = number("score");
    const auto time = number("time");
    if (!board || !player || !character || !score || !time) return std::nullopt;
    return ScoreRecord{*board, *player, *score, *character, *time};
}

}  // namespace

StorageScoreTable::StorageScoreTable(std::shared_ptr<KeyValueStorage> storage)
    : _storage(std::move(storage)) {
    std::vector<std::string> keys = _storage->Keys(PREFIX);
    // Without the padding, text order would put 10 before 2.
    std::sort(keys.begin(), keys.end());  // zero-padded: the order they were reported in
    const std::string_view prefix = PREFIX;
    for (const std::string& key : keys) {
        std::uint64_t number = 0;
        const char* begin = key.data() + prefix.size();
        const char* end = key.data() + key.size();
        // The number has to use up the rest of the key: for "12x" parsing succeeds but stops at
        // the x, so last differs from end and the row is skipped.
        const auto [last, error] = std::from_chars(begin, end, number);
        const std::optional<std::string> text = _storage->Get(key);
        const std::optional<ScoreRecord> row =
            error == std::errc() && last == end && text ? ReadRow(*text) : std::nullopt;
        if (!row) {
            Debug::LogWarning(
                fmt::format("SCORES: the stored run {} cannot be read; skipped", key));
            continue;
        }
        _rows.Add(*row);
        // New rows go after the highest number read: rows 0, 1 and 4 make the next one 5, and the
        // gap stays.
        _next = std::max(_next, number + 1);
    }
}

bool StorageScoreTable::Add(const ScoreRecord& record) {
    const nlohmann::json row = {
        {"leaderboard", EscapeForStorage(record.leaderboard)},
        {"player", EscapeForStorage(record.player)},
        {"score", record.score},
        {"character", EscapeForStorage(record.character)},
        {"time", record.time},
    };
    // The write comes before any change in memory, so a refusal leaves the mirror and _next as
    // they were, and the next Add tries the same number again.
    if (!_storage->Set(RowKey(_next), row.dump())) {
        Debug::LogWarning("SCORES: the score cannot be stored: the browser's storage refuses it");
        return false;
    }
    ++_next;
    return _rows.Add(record);
}

std::vector<ScoreRecord> StorageScoreTable::Best(std::string_view leaderboard, std::int64_t since,
                                                 int limit) const {
    return _rows.Best(leaderboard, since, limit);
}

std::vector<ScoreRecord> StorageScoreTable::Latest(std::string_view leaderboard,
                                                   std::string_view player, int limit) const {
    return _rows.Latest(leaderboard, player, limit);
}

int StorageScoreTable::RankOf(std::string_view leaderboard, std::string_view player) const {
    return _rows.RankOf(leaderboard, player);
}

}  // namespace engine
