// Settings kept in a SQLite database in the data folder; every write is committed as it is made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/backends/desktop/SqliteCheckpointer.h"
#include "engine/backends/desktop/SqliteStatement.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/platform/SettingsStore.h"

struct sqlite3;

namespace engine {

// The database runs in WAL mode with synchronous=NORMAL: a write that returned is in the log
// file and survives the game being killed; Save() checkpoints with syncs, so it also survives
// the machine losing power. Writes never checkpoint on their own (that would put two syncs into
// whatever frame wrote the thousandth page); Checkpoint() folds the log on a thread of its own,
// and closing folds what is left. A file that is not a settings database is moved aside (with its
// -wal and -shm) and a fresh one started; when no file can be used at all, the settings live
// in memory for this run, starting from what the file holds when it can at least be read (a
// read-only folder or file), or from the moment the disk refuses a write (full, or a file-size
// limit reached), with what the file holds kept as it was. Each case is logged as a "SETTINGS: ..."
// warning; KeepsWrites() tells the screen. A lock held by another process is waited for. One thread
// only.
class SqliteSettingsStore final : public SettingsStore {
  public:
    static constexpr const char* FILE_NAME = "settings.db";

    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // False when the file could not be used and this run's settings will not be kept.
    bool IsPersistent() const { return _db != nullptr; }
    bool KeepsWrites() const override { return IsPersistent(); }
    const std::filesystem::path& File() const { return _file; }
    // Where an unusable file was moved at open; empty when none was.
    const std::filesystem::path& MovedAsideTo() const { return _movedAsideTo; }

  protected:
    std::optional<SettingValue> Find(std::string_view key) const override;
    void Put(std::string_view key, const SettingValue& value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void Flush() override;
    void FoldLog() override;
    std::vector<SettingsEntry> Entries() const override;

  private:
    enum class OpenResult { Ok, Unusable, Unavailable, Busy };

    // TryOpen again while another process holds a lock, up to a deadline.
    OpenResult OpenPatiently(std::string& reason);
    OpenResult TryOpen(std::string& reason);
    // The file's settings copied into the memory store; how many, or -1 when it cannot be read.
    int ReadIntoMemory(std::string& reason);
    void WarnClamped(std::string_view key, int64_t stored, int used) const;
    bool MoveAside(std::string& reason);
    void Close();
    void WarnFailure(std::string_view what, std::string_view key) const;
    // After a write the file refused: true when the rest of the run is kept in memory instead.
    bool GiveUpWriting(int rc, std::string_view what, std::string_view key);

    std::filesystem::path _file;
    std::filesystem::path _movedAsideTo;
    sqlite3* _db = nullptr;
    SqliteStatement _select;
    SqliteStatement _upsert;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
    SqliteStatement _selectAll;
    MemorySettingsStore _fallback;
    mutable std::set<std::string, std::less<>> _clampWarned;
    // Made at the first Checkpoint; ends before the connection closes.
    std::unique_ptr<SqliteCheckpointer> _checkpointer;
};

}  // namespace engine
