// The SQLite store on disk: writes that outlive a killed process, bad files, and no usable folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/backends/desktop/SqliteSettingsStore.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

class SqliteSettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Debug::Clear(); }

    std::vector<fs::path> FilesMatching(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    void WriteFile(const fs::path& path, const std::string& bytes) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static fs::path WithWal(fs::path path) { return path += "-wal"; }

    std::string ReadFile(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A bad file must leave the store working, empty, with a warning, and the bytes kept aside.
    void ExpectReplaced(const std::string& badBytes) {
        SqliteSettingsStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.AllEntries().empty());
        EXPECT_TRUE(Debug::Contains("SETTINGS: ")) << "no warning";
        ASSERT_FALSE(store.MovedAsideTo().empty());
        EXPECT_EQ(FilesMatching("settings.db.corrupt-").front(), store.MovedAsideTo());
        EXPECT_TRUE(ReadFile(store.MovedAsideTo()) == badBytes)
            << "the bad bytes were not kept as they were";
        store.SetInt("HIGHSCORE", 7);
        EXPECT_EQ(store.GetInt("HIGHSCORE"), 7);
        Debug::Clear();
    }

    TempDir dir;
    fs::path file = dir / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopening) {
    {
        SqliteSettingsStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("KORMI_COINS", 120);
        store.SetString("RewardOfWatchTime", "20241211,4");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    SqliteSettingsStore store(file);
    EXPECT_EQ(store.GetInt("KORMI_COINS"), 120);
    EXPECT_EQ(store.GetString("RewardOfWatchTime"), "20241211,4");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(Debug::Contains("SETTINGS:"));
    EXPECT_TRUE(store.MovedAsideTo().empty());
}

// The child writes, tells the parent through a pipe that the write returned, and is then killed
// without any chance to close the database; the parent must find the value.
TEST_F(SqliteSettingsStoreTest, AnAcknowledgedWriteSurvivesSigkill) {
    {
        SqliteSettingsStore store(file);  // the file exists with earlier content, as in play
        store.SetInt("KORMI_COINS", 1);
        store.Save();
    }
    const char ack = testsupport::RunInChildThenKill([&](const auto& say) {
        SqliteSettingsStore store(file);
        store.SetInt("KORMI_COINS", 345);
        store.SetString("KORMI_NEXT_DAILY_REWARD_TIME", "-8585000000000000000");
        say('w');
    });
    ASSERT_EQ(ack, 'w');

    EXPECT_TRUE(fs::exists(dir / "settings.db-wal")) << "the writes should still be in the log";
    SqliteSettingsStore store(file);
    EXPECT_EQ(store.GetInt("KORMI_COINS"), 345);
    EXPECT_EQ(store.GetString("KORMI_NEXT_DAILY_REWARD_TIME"), "-8585000000000000000");
    EXPECT_FALSE(Debug::Contains("SETTINGS:"));
}

// Save moves everything into the database file itself (with syncs), so a copy of that file
// alone, without its log, already holds the values.
TEST_F(SqliteSettingsStoreTest, SaveCheckpointsIntoTheDatabaseFile) {
    SqliteSettingsStore store(file);
    store.SetInt("KORMI_CURRENT_HUMAN", 3);
    TempDir copyDir;
    fs::copy_file(file, copyDir / "settings.db");
    EXPECT_FALSE(SqliteSettingsStore(copyDir / "settings.db").HasKey("KORMI_CURRENT_HUMAN"));

    store.Save();
    fs::copy_file(file, copyDir / "settings.db", fs::copy_options::overwrite_existing);
    EXPECT_EQ(SqliteSettingsStore(copyDir / "settings.db").GetInt("KORMI_CURRENT_HUMAN"), 3);
}

TEST_F(SqliteSettingsStoreTest, RandomBytesAreMovedAsideAndReplaced) {
    std::mt19937 random(1234);
    std::string garbage(8192, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random());
    }
    WriteFile(file, garbage);
    WriteFile(dir / "settings.db-wal", "not a log either");
    ExpectReplaced(garbage);
    // The log goes with its file, unread and unchanged, and the fresh database does not inherit it.
    const fs::path aside = FilesMatching("settings.db.corrupt-").front();
    EXPECT_EQ(ReadFile(WithWal(aside)), "not a log either");
    EXPECT_NE(ReadFile(dir / "settings.db-wal"), "not a log either");
}

TEST_F(SqliteSettingsStoreTest, TextFileIsMovedAsideAndReplaced) {
    const std::string text = "HIGHSCORE=10\nKORMI_COINS=5\n";
    WriteFile(file, text);
    ExpectReplaced(text);
}

TEST_F(SqliteSettingsStoreTest, TruncatedDatabaseIsMovedAsideAndReplaced) {
    {
        SqliteSettingsStore store(file);
        // Enough rows that the table spills over several pages.
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    const std::string whole = ReadFile(file);
    ASSERT_GT(whole.size(), 3 * 4096u);
    const std::string truncated = whole.substr(0, whole.size() / 2);
    WriteFile(file, truncated);
    ExpectReplaced(truncated);
}

// The game was killed with writes still in the log, and a page of the file itself went bad. The
// check must not fold the log into the damaged file: both are kept exactly as found.
TEST_F(SqliteSettingsStoreTest, DamagedPagesFailTheIntegrityCheckAndTheLogIsKept) {
    std::string bytes;
    std::string wal;
    {
        SqliteSettingsStore store(file);
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        store.Save();
        store.SetInt("zzz_last", 1);  // lands in the log, on the last page
        bytes = ReadFile(file);
        wal = ReadFile(WithWal(file));
    }
    ASSERT_GT(bytes.size(), 3 * 4096u);
    ASSERT_FALSE(wal.empty());
    // Scribble over the middle of the third page, past the header and the schema.
    for (size_t i = 2 * 4096 + 100; i < 2 * 4096 + 600; ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    WriteFile(file, bytes);
    WriteFile(WithWal(file), wal);
    ExpectReplaced(bytes);
    const fs::path aside = FilesMatching("settings.db.corrupt-").front();
    EXPECT_TRUE(ReadFile(WithWal(aside)) == wal) << "the log was changed or lost";
}

TEST_F(SqliteSettingsStoreTest, ADatabaseOfAnotherLayoutIsMovedAside) {
    const struct {
        const char* what;
        const char* sql;
    } layouts[] = {
        {"another program's tables", "CREATE TABLE scores (name TEXT, score INT);"},
        {"our table, unknown version",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "PRAGMA user_version = 7;"},
        {"our version, other columns",
         "CREATE TABLE settings (name TEXT PRIMARY KEY, value);PRAGMA user_version = 1;"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        for (const auto& old : FilesMatching("settings.db")) {
            fs::remove(old);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, layout.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ExpectReplaced(ReadFile(file));
    }
}

TEST_F(SqliteSettingsStoreTest, TwoBadFilesInOneSecondAreBothKept) {
    WriteFile(file,
              "first bad file, long enough to be read as a "
              "header....................................................");
    { SqliteSettingsStore store(file); }
    WriteFile(file,
              "second bad file, long enough to be read as a "
              "header...................................................");
    { SqliteSettingsStore store(file); }
    EXPECT_EQ(FilesMatching("settings.db.corrupt-").size(), 2u);
}

TEST_F(SqliteSettingsStoreTest, NoUsableFolderFallsBackToMemory) {
    // A regular file where the folder should be: nothing can be created below it, even as root.
    WriteFile(dir / "blocked", "x");
    SqliteSettingsStore store(dir / "blocked" / "settings.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(Debug::Contains("SETTINGS: cannot use"));
    store.SetInt("KORMI_COINS", 9);
    store.SetString("k", "v");
    EXPECT_EQ(store.GetInt("KORMI_COINS"), 9);
    EXPECT_EQ(store.AllEntries().size(), 2u);
    store.Save();
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("k"));
}

TEST_F(SqliteSettingsStoreTest, ABadFileThatCannotBeMovedFallsBackToMemoryAndIsLeftAlone) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may rename inside a read-only folder";
    }
    const std::string garbage(4096, 'x');
    WriteFile(file, garbage);
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        SqliteSettingsStore store(file);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(Debug::Contains("could not be moved aside"));
    }
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(file), garbage);
}

// Values of a kind the game never writes can appear only through editing the file by hand.
TEST_F(SqliteSettingsStoreTest, HandEditedValuesOfOtherKindsReadAsAbsentAndWideNumbersClamp) {
    { SqliteSettingsStore store(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('wide', 5000000000), ('real', 1.5), "
                           "('blob', x'00ff'), ('fine', 3), ('low', -5000000000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    SqliteSettingsStore store(file);
    EXPECT_FALSE(Debug::Contains("SETTINGS:"));
    EXPECT_EQ(store.GetInt("wide", -1), INT_MAX);
    EXPECT_TRUE(Debug::Contains("'wide' in "));
    EXPECT_TRUE(
        Debug::Contains("holds 5000000000, which is out of range; reading it as 2147483647"));
    EXPECT_EQ(store.GetInt("low", -1), INT_MIN);
    EXPECT_EQ(store.GetString("real", "d"), "d");
    EXPECT_FALSE(store.HasKey("blob"));
    EXPECT_EQ(store.AllEntries(),
              (std::vector<SettingsEntry>{{"fine", 3}, {"low", INT_MIN}, {"wide", INT_MAX}}));
}

// Several copies of the game started at once on a folder with no database yet: every one must
// get the file, not a memory store that forgets what it was told.
TEST_F(SqliteSettingsStoreTest, CopiesStartedTogetherOnAnEmptyFolderAllKeepTheirWrites) {
    constexpr int TRIALS = 4;
    constexpr int COPIES = 4;
    for (int trial = 0; trial < TRIALS; ++trial) {
        SCOPED_TRACE(trial);
        const fs::path folder = dir / ("trial" + std::to_string(trial));
        fs::create_directory(folder);
        const fs::path shared = folder / "settings.db";
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < COPIES; ++copy) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(go[1]);
                char start = 0;
                if (read(go[0], &start, 1) != 0) _exit(4);  // all start when the pipe closes
                SqliteSettingsStore store(shared);
                store.SetInt("copy" + std::to_string(copy), copy + 1);
                store.Save();
                _exit(store.IsPersistent() ? 0 : 1);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a copy fell back to memory";
        }
        SqliteSettingsStore store(shared);
        for (int copy = 0; copy < COPIES; ++copy) {
            EXPECT_EQ(store.GetInt("copy" + std::to_string(copy)), copy + 1);
        }
    }
}

// A second connection holding the write lock for longer than one busy timeout: the open waits.
TEST_F(SqliteSettingsStoreTest, AnOpenWaitsOutAWriteLockHeldByAnotherProcess) {
    { SqliteSettingsStore store(file); }
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(held[0]);
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(2);
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
        const char ack = 'l';
        if (write(held[1], &ack, 1) != 1) _exit(4);
        usleep(2500 * 1000);  // past the 2 s busy timeout of one attempt
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    close(held[1]);
    char ack = 0;
    ASSERT_EQ(read(held[0], &ack, 1), 1);
    close(held[0]);
    SqliteSettingsStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Runs `body` in a child process that cannot write `folder`: as an ordinary user the folder is
// made read-only; root ignores permissions, so the child gives up root first. The child's exit
// status is 0 when every EXPECT in it passed.
void AsReader(const fs::path& folder, const std::function<void()>& body) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::permissions(entry.path(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(5);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's failures above";
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(SqliteSettingsStoreTest, AReadOnlyFolderShowsTheStoredProgressAndKeepsChangesInMemory) {
    {
        SqliteSettingsStore store(file);
        store.SetInt("KORMI_COINS", 345);
        store.SetInt("HIGHSCORE", 77);
    }  // closed cleanly: the log is folded in and removed
    fs::permissions(dir.Path(), fs::perms::all, fs::perm_options::add);
    AsReader(dir.Path(), [&] {
        SqliteSettingsStore store(file);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_FALSE(store.KeepsWrites());
        EXPECT_EQ(store.GetInt("KORMI_COINS", 100), 345);
        EXPECT_EQ(store.GetInt("HIGHSCORE"), 77);
        EXPECT_TRUE(Debug::Contains("its 2 settings are read"));
        store.SetInt("KORMI_COINS", 400);
        EXPECT_EQ(store.GetInt("KORMI_COINS"), 400);
    });
    SqliteSettingsStore store(file);
    EXPECT_EQ(store.GetInt("KORMI_COINS"), 345) << "the file was left as it was";
}

// A full disk, made by a limit on the size of files: the shared-memory index fits and the log has
// room for a few pages, then writes are refused. The file keeps what it held, and the run goes on
// in memory with one warning.
TEST_F(SqliteSettingsStoreTest, AFullDiskLosesNothingStoredAndTheRunGoesOnInMemoryWithOneWarning) {
    {
        SqliteSettingsStore store(file);
        store.SetInt("KORMI_COINS", 345);
        store.SetString("KORMI_NEXT_DAILY_REWARD_TIME", "-8585000000000000000");
    }  // closed cleanly: all of it in the file
    const rlim_t limit = std::max<rlim_t>(fs::file_size(file), 32768) + 4 * 4096;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit size{limit, limit};
        // Past the limit a write fails with EFBIG instead of the signal ending the process.
        if (setrlimit(RLIMIT_FSIZE, &size) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) _exit(5);
        {
            SqliteSettingsStore store(file);
            EXPECT_TRUE(store.KeepsWrites());
            const std::string page(3000, 'x');
            for (int i = 0; i < 40; ++i) store.SetString("filler" + std::to_string(i), page);
            EXPECT_FALSE(store.KeepsWrites()) << "the log should have filled up";
            store.SetInt("KORMI_COINS", 400);
            store.Save();
            EXPECT_EQ(store.GetInt("KORMI_COINS"), 400);
            EXPECT_EQ(store.GetString("filler39"), page);
            EXPECT_EQ(store.GetString("KORMI_NEXT_DAILY_REWARD_TIME"), "-8585000000000000000");
        }
        int warnings = 0;
        for (const LogLine& line : Debug::Lines()) {
            if (line.text.find("SETTINGS:") != std::string::npos) ++warnings;
        }
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(Debug::Contains("this run's changes are kept in memory"));
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's failures above";

    SqliteSettingsStore store(file);
    EXPECT_TRUE(store.KeepsWrites());
    EXPECT_EQ(store.GetInt("KORMI_COINS"), 345);
    EXPECT_EQ(store.GetString("KORMI_NEXT_DAILY_REWARD_TIME"), "-8585000000000000000");
    EXPECT_FALSE(Debug::Contains("SETTINGS:"));
}

// Writes never fold the log into the file on their own (that put two syncs into a frame of play
// every thousand pages); Checkpoint folds it on another thread, and a Save right after one still
// makes everything durable.
TEST_F(SqliteSettingsStoreTest, OnlyCheckpointsAndSavesFoldTheLogIntoTheFile) {
    // What the database file alone holds, read past the store so that a copy taken while the
    // checkpoint writes is simply read again.
    auto keysInFileAlone = [&]() -> int {
        TempDir copyDir;
        fs::copy_file(file, copyDir / "settings.db");
        sqlite3* db = nullptr;
        int count = -1;
        if (sqlite3_open_v2((copyDir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &stmt, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                count = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return count;
    };

    SqliteSettingsStore store(file);
    store.Save();  // the empty table is in the file
    // Each commit adds a page or more to the log: well past the thousand pages at which SQLite
    // folds the log by itself unless told not to.
    const std::string value(3000, 'c');
    for (int i = 0; i < 1500; ++i) store.SetString("KEY_" + std::to_string(i), value);
    EXPECT_EQ(keysInFileAlone(), 0);

    store.Checkpoint();
    int folded = 0;
    for (int attempt = 0; attempt < 200 && folded != 1500; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        folded = keysInFileAlone();
    }
    EXPECT_EQ(folded, 1500) << "the checkpoint thread did not fold the log";

    store.SetInt("LATE", 1);
    store.Checkpoint();
    store.Save();
    EXPECT_EQ(keysInFileAlone(), 1501);
    EXPECT_FALSE(Debug::Contains("SETTINGS:"));
}

}  // namespace
}  // namespace engine
