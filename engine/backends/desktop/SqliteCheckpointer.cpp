// The checkpoint thread of the settings database.
#include "engine/backends/desktop/SqliteCheckpointer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <string>

#include "engine/Log.h"

namespace engine {

SqliteCheckpointer::SqliteCheckpointer(std::filesystem::path file)
    : _file(std::move(file)), _thread([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void SqliteCheckpointer::Request() {
    std::string failure;
    {
        std::lock_guard lock(_mutex);
        _requested = true;
        failure.swap(_failure);
    }
    _wake.notify_all();
    // Told here, on the owner's thread: the log is the game's and not made for two threads.
    if (!failure.empty())
        Debug::LogWarning(fmt::format("SETTINGS: could not fold the log of {} into it: {}",
                                      _file.string(), failure));
}

void SqliteCheckpointer::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_requested && !_busy; });
}

int SqliteCheckpointer::Completed() {
    std::lock_guard lock(_mutex);
    return _completed;
}

void SqliteCheckpointer::Run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _requested || _stop; });
        if (_stop) break;
        _requested = false;
        _busy = true;
        lock.unlock();

        int rc = SQLITE_OK;
        if (db == nullptr) {
            rc = sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
            // The owner's connection closes last and folds the log then; this one must not.
            if (rc == SQLITE_OK)
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            // A connection finds the log only when it first reads; until then a checkpoint
            // folds nothing.
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                                  nullptr);
        }
        if (rc == SQLITE_OK)
            rc =
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy is another checkpoint (a Save) at work: what it folds is folded all the same.
        std::string failure;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            failure = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (rc != SQLITE_OK && db != nullptr) {
            sqlite3_close_v2(db);
            db = nullptr;  // opened afresh at the next request
        }

        lock.lock();
        if (!failure.empty()) _failure = std::move(failure);
        _busy = false;
        ++_completed;
        _idle.notify_all();
    }
    lock.unlock();
    if (db != nullptr) sqlite3_close_v2(db);
}

}  // namespace engine
