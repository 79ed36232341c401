// The SQLite settings database: opening, checking and replacing it, and the prepared reads and
// writes.
#include "engine/backends/desktop/SqliteSettingsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/Log.h"
#include "engine/backends/desktop/SqliteStatement.h"

namespace engine {
namespace {

constexpr int SCHEMA_VERSION = 1;
// Another process (a second copy of the game, a --settings query) may hold the write lock briefly.
constexpr int BUSY_TIMEOUT_MS = 2000;
// Some lock waits bypass the busy handler (a log being recovered, the switch to WAL while another
// connection reads): the whole open is tried again, for this long, before the file counts as
// unavailable. Four copies started at once on an empty folder settle within a second.
constexpr auto OPEN_PATIENCE = std::chrono::seconds(10);
constexpr auto FIRST_RETRY = std::chrono::milliseconds(5);
constexpr auto LONGEST_RETRY = std::chrono::milliseconds(200);

// Two processes may find the same empty file at once; the second must not fail on the first's
// table.
const std::string CREATE_SCHEMA = fmt::format(
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
    "ROWID;"
    "PRAGMA user_version = {};"
    "COMMIT;",
    SCHEMA_VERSION);

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a statement that yields one row and returns its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    SqliteStatement stmt;
    int rc = stmt.Prepare(db, sql, false);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = stmt.Step();
    if (rc == SQLITE_ROW) {
        out = stmt.ColumnText(0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    return rc;
}

struct StoredValue {
    std::optional<SettingValue> value;
    std::optional<sqlite3_int64> clampedFrom;  // a number wider than an int, as it was stored
};

StoredValue ReadValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
            // Only a hand-edited file or another tool holds a wider number; the nearest int keeps
            // its sense (a huge balance stays huge) where wrapping would not.
            const auto clamped = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
            if (clamped != v) return {SettingValue(clamped), v};
            return {SettingValue(clamped), std::nullopt};
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            const int size = sqlite3_column_bytes(stmt, column);
            return {SettingValue(std::string(text, static_cast<size_t>(size))), std::nullopt};
        }
        default:
            return {};
    }
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A path as a file: URI wants it, with the characters that mean something there escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string out;
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '?' || c == '#' || c == '%') {
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : _file(std::move(file)) {
    std::string reason;
    OpenResult result = OpenPatiently(reason);
    if (result == OpenResult::Unusable) {
        std::string moveReason;
        if (MoveAside(moveReason)) {
            Debug::LogWarning(fmt::format(
                "SETTINGS: {} is not a usable settings database ({}); moved it to {} and started "
                "a fresh one",
                _file.string(), reason, _movedAsideTo.string()));
            result = OpenPatiently(reason);
        } else {
            Debug::LogWarning(fmt::format(
                "SETTINGS: {} is not a usable settings database ({}) and could not be moved "
                "aside ({})",
                _file.string(), reason, moveReason));
        }
    }
    if (result != OpenResult::Ok) {
        // A file that can be read but not written (a read-only folder or file, a lock never let
        // go) still holds the player's progress: it is shown, and this run's changes stay in
        // memory.
        std::string readReason;
        const int read = result == OpenResult::Unusable ? -1 : ReadIntoMemory(readReason);
        if (read >= 0) {
            Debug::LogWarning(fmt::format(
                "SETTINGS: cannot write {} ({}); its {} settings are read and this run's changes "
                "are kept in memory and lost at exit",
                _file.string(), reason, read));
        } else {
            Debug::LogWarning(fmt::format(
                "SETTINGS: cannot use {} ({}); settings are kept in memory and lost at exit",
                _file.string(), reason));
        }
    }
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::OpenPatiently(std::string& reason) {
    const auto deadline = std::chrono::steady_clock::now() + OPEN_PATIENCE;
    auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(FIRST_RETRY);
    for (;;) {
        const OpenResult result = TryOpen(reason);
        if (result != OpenResult::Busy) return result;
        if (std::chrono::steady_clock::now() + wait > deadline) {
            reason += ", still locked after waiting";
            return OpenResult::Unavailable;
        }
        std::this_thread::sleep_for(wait);
        wait = std::min<std::chrono::steady_clock::duration>(wait * 2, LONGEST_RETRY);
    }
}

int SqliteSettingsStore::ReadIntoMemory(std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(_file, ec)) {
        reason = "no file";
        return -1;
    }
    // Read-only first, which sees the last writes in the log; a folder where not even the
    // shared-memory index can be made still lets the file itself be read as it stands.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = fmt::format("file:{}?{}", UriPath(_file), mode);
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        SqliteStatement stmt;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            rc = stmt.Prepare(db, "SELECT key, value FROM settings", false);
        }
        std::vector<SettingsEntry> entries;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = stmt.Step();
            if (rc != SQLITE_ROW) break;
            if (auto value = ReadValue(stmt.get(), 1).value) {
                entries.push_back({stmt.ColumnText(0), std::move(*value)});
            }
        }
        if (rc != SQLITE_DONE) reason = SqliteErrorText(db, rc);
        stmt.Finalize();
        sqlite3_close_v2(db);
        if (rc == SQLITE_DONE) {
            for (const SettingsEntry& entry : entries) _fallback.Put(entry.key, entry.value);
            return static_cast<int>(entries.size());
        }
    }
    return -1;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    _checkpointer.reset();
    Close();
}

void SqliteSettingsStore::Close() {
    for (SqliteStatement* stmt : {&_select, &_upsert, &_delete, &_deleteAll, &_selectAll}) {
        stmt->Finalize();
    }
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

// Unusable means the file is there but is not ours to read (garbage, damaged pages, another
// layout): moving it aside loses nothing that could be read. Unavailable covers everything
// else (no folder, no permission, a lock held too long), where the file must be left alone.
SqliteSettingsStore::OpenResult SqliteSettingsStore::TryOpen(std::string& reason) {
    auto fail = [&](int rc) {
        reason = SqliteErrorText(_db, rc);
        Close();
        if (IsCorruption(rc)) return OpenResult::Unusable;
        return IsBusy(rc) ? OpenResult::Busy : OpenResult::Unavailable;
    };
    auto unusable = [&](std::string why) {
        reason = std::move(why);
        Close();
        return OpenResult::Unusable;
    };

    int rc =
        sqlite3_open_v2(_file.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    // A file without write permission opens read-only and would refuse every write later.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        reason = "the file is read-only";
        Close();
        return OpenResult::Unavailable;
    }
    // Until the file has passed the checks, nothing may write to it: closing a connection would
    // otherwise fold the log into a damaged file, or delete a log it cannot read, and the copy
    // moved aside would no longer be what was found.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string text;
    // The file is small, so a full check at start-up costs well under a millisecond.
    if ((rc = QueryText(_db, "PRAGMA integrity_check", text)) != SQLITE_OK) {
        return fail(rc);
    }
    if (text != "ok") {
        return unusable("integrity check: " + text);
    }
    if ((rc = QueryText(_db, "SELECT count(*) FROM sqlite_schema", text)) != SQLITE_OK) {
        return fail(rc);
    }
    const bool empty = text == "0";
    if (!empty) {
        if ((rc = QueryText(_db, "PRAGMA user_version", text)) != SQLITE_OK) {
            return fail(rc);
        }
        if (text != std::to_string(SCHEMA_VERSION)) {
            return unusable(fmt::format("schema version {}, expected {}", text, SCHEMA_VERSION));
        }
        if ((rc = QueryText(_db,
                            "SELECT group_concat(name || ':' || pk, ',') FROM "
                            "(SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid)",
                            text)) != SQLITE_OK) {
            return fail(rc);
        }
        if (text != "key:1,value:0") {
            return unusable("unexpected table layout '" + text + "'");
        }
    }

    if ((rc = QueryText(_db, "PRAGMA journal_mode = WAL", text)) != SQLITE_OK) {
        return fail(rc);
    }
    if (text != "wal") {
        reason = fmt::format("journal mode stays '{}'", text);
        Close();
        return OpenResult::Unavailable;
    }
    if ((rc = sqlite3_exec(_db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return fail(rc);
    }
    if ((rc = sqlite3_exec(_db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return fail(rc);
    }
    if (empty &&
        (rc = sqlite3_exec(_db, CREATE_SCHEMA.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc);
    }

    const struct {
        SqliteStatement* stmt;
        const char* sql;
    } statements[] = {
        {&_select, "SELECT value FROM settings WHERE key = ?1"},
        {&_upsert,
         "INSERT INTO settings (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&_delete, "DELETE FROM settings WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM settings"},
        {&_selectAll, "SELECT key, value FROM settings ORDER BY key"},
    };
    for (const auto& s : statements) {
        rc = s.stmt->Prepare(_db, s.sql, true);
        if (rc != SQLITE_OK) {
            return fail(rc);
        }
    }
    // A clean exit folds the log back into the file and removes it.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

bool SqliteSettingsStore::MoveAside(std::string& reason) {
    const std::string stamp = UtcStamp();
    std::filesystem::path aside;
    std::error_code ec;
    // Two bad files within the same second (a test, a crash loop) must not overwrite each other.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        aside = WithSuffix(_file,
                           ".corrupt-" + stamp + (attempt > 1 ? fmt::format("-{}", attempt) : ""));
        if (!std::filesystem::exists(aside, ec) &&
            !std::filesystem::exists(WithSuffix(aside, "-wal"), ec)) {
            break;
        }
    }
    std::filesystem::rename(_file, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The log and the shared-memory index belong to the bad file; a fresh database must not
    // pick them up, and the log may hold the last writes of the old one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const auto companion = WithSuffix(_file, suffix);
        if (std::filesystem::exists(companion, ec)) {
            std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
            if (ec) {
                std::filesystem::remove(companion, ec);
            }
        }
    }
    _movedAsideTo = aside;
    return true;
}

void SqliteSettingsStore::WarnClamped(std::string_view key, int64_t stored, int used) const {
    if (!_clampWarned.emplace(key).second) return;
    Debug::LogWarning(
        fmt::format("SETTINGS: '{}' in {} holds {}, which is out of range; reading it as {}", key,
                    _file.string(), stored, used));
}

void SqliteSettingsStore::WarnFailure(std::string_view what, std::string_view key) const {
    Debug::LogWarning(fmt::format("SETTINGS: could not {} '{}' in {}: {}", what, key,
                                  _file.string(), sqlite3_errmsg(_db)));
}

std::optional<SettingValue> SqliteSettingsStore::Find(std::string_view key) const {
    if (_db == nullptr) {
        return _fallback.Find(key);
    }
    std::optional<SettingValue> value;
    const SqliteStatement::Use use = _select.Using();
    if (!_select.BindText(1, key)) {
        WarnFailure("read", key);
        return value;
    }
    const int rc = _select.Step();
    if (rc == SQLITE_ROW) {
        StoredValue stored = ReadValue(_select.get(), 0);
        if (stored.clampedFrom) WarnClamped(key, *stored.clampedFrom, std::get<int>(*stored.value));
        value = std::move(stored.value);
    } else if (rc != SQLITE_DONE) {
        WarnFailure("read", key);
    }
    return value;
}

void SqliteSettingsStore::Put(std::string_view key, const SettingValue& value) {
    if (_db == nullptr) {
        _fallback.Put(key, value);
        return;
    }
    int rc = SQLITE_MISUSE;
    {
        // The statement is reset before a failure can close the database under it.
        const SqliteStatement::Use use = _upsert.Using();
        bool bound = _upsert.BindText(1, key);
        if (std::holds_alternative<int>(value)) {
            bound = bound && _upsert.BindInt(2, std::get<int>(value));
        } else {
            bound = bound && _upsert.BindText(2, std::get<std::string>(value));
        }
        if (bound) rc = _upsert.Step();
    }
    if (rc != SQLITE_DONE) {
        if (!GiveUpWriting(rc, "store", key)) return WarnFailure("store", key);
        _fallback.Put(key, value);
    }
}

void SqliteSettingsStore::Erase(std::string_view key) {
    if (_db == nullptr) {
        _fallback.Erase(key);
        return;
    }
    int rc = SQLITE_MISUSE;
    {
        const SqliteStatement::Use use = _delete.Using();
        if (_delete.BindText(1, key)) rc = _delete.Step();
    }
    if (rc != SQLITE_DONE) {
        if (!GiveUpWriting(rc, "delete", key)) return WarnFailure("delete", key);
        _fallback.Erase(key);
    }
}

void SqliteSettingsStore::EraseAll() {
    if (_db == nullptr) {
        _fallback.EraseAll();
        return;
    }
    int rc = SQLITE_MISUSE;
    {
        const SqliteStatement::Use use = _deleteAll.Using();
        rc = _deleteAll.Step();
    }
    if (rc != SQLITE_DONE) {
        if (!GiveUpWriting(rc, "delete", "every key")) return WarnFailure("delete", "every key");
        _fallback.EraseAll();
    }
}

// Under synchronous=NORMAL a checkpoint syncs the log before copying it into the database and
// syncs the database afterwards, which is the whole of what durability needs.
void SqliteSettingsStore::Flush() {
    if (_db == nullptr) {
        _fallback.Save();
        return;
    }
    if (_checkpointer) _checkpointer->WaitIdle();
    const int rc =
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK && !GiveUpWriting(rc, "save", "every key")) {
        Debug::LogWarning(fmt::format("SETTINGS: could not save {}: {}", _file.string(),
                                      SqliteErrorText(_db, rc)));
    }
}

// A full disk, a file grown to its size limit, a file made read-only or taken away: SQLite
// leaves what is stored as it was, so the session carries on in memory from the file's
// settings, with one warning here and the on-screen notice. A lock another program still holds
// after the wait is only that write's failure.
bool SqliteSettingsStore::GiveUpWriting(int rc, std::string_view what, std::string_view key) {
    if (IsBusy(rc) || rc == SQLITE_MISUSE) return false;
    const std::string reason = SqliteErrorText(_db, rc);
    std::vector<SettingsEntry> entries = Entries();
    _checkpointer.reset();
    Close();
    for (const SettingsEntry& entry : entries) _fallback.Put(entry.key, entry.value);
    Debug::LogWarning(fmt::format(
        "SETTINGS: could not {} '{}' in {} ({}); what it holds is kept, and this run's changes "
        "are kept in memory and lost at exit",
        what, key, _file.string(), reason));
    return true;
}

void SqliteSettingsStore::FoldLog() {
    if (_db == nullptr) return;
    if (!_checkpointer) _checkpointer = std::make_unique<SqliteCheckpointer>(_file);
    _checkpointer->Request();
}

std::vector<SettingsEntry> SqliteSettingsStore::Entries() const {
    if (_db == nullptr) {
        return _fallback.Entries();
    }
    std::vector<SettingsEntry> entries;
    const SqliteStatement::Use use = _selectAll.Using();
    int rc;
    while ((rc = _selectAll.Step()) == SQLITE_ROW) {
        auto value = ReadValue(_selectAll.get(), 1).value;
        if (!value) {
            continue;
        }
        entries.push_back({_selectAll.ColumnText(0), std::move(*value)});
    }
    if (rc != SQLITE_DONE) {
        WarnFailure("list", "every key");
    }
    return entries;
}

}  // namespace engine
