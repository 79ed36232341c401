// Settings and scores over a key-value storage: what a reload of the page finds, and what a full
// or tampered storage does to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/storage/KeyValueStorage.h"
#include "engine/backends/storage/StorageScoreTable.h"
#include "engine/backends/storage/StorageSettingsStore.h"

namespace engine {
namespace {

// Checks the escaping of stored text, then a settings store and a score table that write through
// to a shared in-memory storage. A page reload is played by building a second store on the same
// storage, which can then find only what the first one wrote. Unreadable entries are put straight
// into the storage under the store's prefix, before the store is built.
TEST(KeyValueStorageTest, EscapingRoundTripsEveryByteAndRejectsBrokenEscapes) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string escaped = EscapeForStorage(all);
    for (const char c : escaped) {
        // Output must be printable ASCII. Bytes from 0x80 up fail one half of the test whether
        // char is signed (negative) or unsigned (above 0x7F).
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(c);
    }
    EXPECT_EQ(UnescapeFromStorage(escaped), all);
    // The percent sign starts an escape, so it has to be escaped itself; otherwise a stored "%41"
    // would come back as "A".
    EXPECT_EQ(EscapeForStorage("100% it's"), "100%25 it's");
    for (const char* bad : {"%", "%4", "%4G", "ab%zz"}) {
        EXPECT_EQ(UnescapeFromStorage(bad), std::nullopt) << bad;
    }
}

TEST(StorageSettingsStoreTest, AReopenedStoreFindsEverySettingAsItWasLeft) {
    auto storage = std::make_shared<MemoryKeyValueStorage>();
    {
        StorageSettingsStore store(storage);
        store.SetInt("HIGHSCORE", 1200);
        // The explicit length of 6 keeps the text whole: z, two bytes of UTF-8, a NUL, a newline
        // and a percent sign. Without it the string would end at the NUL.
        store.SetString("name", std::string("z\xC3\xBC\0\n%", 6));
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        // The same key is written as text and then as a number; the later write must replace both
        // value and type, leaving one entry.
        store.SetString("n", "7");
        store.SetInt("n", -7);
    }
    StorageSettingsStore reopened(storage);
    const std::vector<SettingsEntry> expected = {
        {"HIGHSCORE", 1200},
        {"n", -7},
        {"name", std::string("z\xC3\xBC\0\n%", 6)},
    };
    EXPECT_EQ(reopened.AllEntries(), expected);
    EXPECT_TRUE(reopened.KeepsWrites());

    reopened.DeleteAll();
    EXPECT_TRUE(StorageSettingsStore(storage).AllEntries().empty());
}

TEST(StorageSettingsStoreTest, LeavesOtherKeysAloneAndSkipsValuesItCannotRead) {
    auto storage = std::make_shared<MemoryKeyValueStorage>();
    const std::string prefix = StorageSettingsStore::PREFIX;
    storage->Set("another.page.key", "s1");
    storage->Set(prefix + "good", "i5");
    // In turn: no digits, trailing text, a number beyond a 32-bit int, an unknown type letter,
    // nothing at all, and a broken escape. Each value is also part of its key, so no row
    // overwrites another.
    for (const char* bad : {"i", "i5x", "i99999999999", "x5", "", "s%G0"}) {
        storage->Set(prefix + "bad" + bad, bad);
    }
    StorageSettingsStore store(storage);
    EXPECT_EQ(store.AllEntries(), (std::vector<SettingsEntry>{{"good", 5}}));
    store.DeleteAll();
    EXPECT_EQ(storage->Get("another.page.key"), "s1");
}

TEST(StorageSettingsStoreTest, ARefusedWriteIsKeptForTheRunAndSaysSettingsAreNotKept) {
    auto storage = std::make_shared<MemoryKeyValueStorage>();
    StorageSettingsStore store(storage);
    store.SetInt("a", 1);
    // From here the store can keep "b" only in memory: it still reads 2, while a second store on
    // the same storage finds just "a".
    storage->refuseWrites = true;
    store.SetInt("b", 2);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_FALSE(store.KeepsWrites());
    EXPECT_EQ(StorageSettingsStore(storage).AllEntries(), (std::vector<SettingsEntry>{{"a", 1}}));
}

TEST(StorageScoreTableTest, AReopenedTableHasEveryRunInTheOrderReported) {
    auto storage = std::make_shared<MemoryKeyValueStorage>();
    // Both runs have the same player and 50 points, so the score cannot decide which is listed
    // first.
    const ScoreRecord first{"best", "pl\xC3\xA4yer \"1\"", 50, "Runner", 10};
    const ScoreRecord second{"best", "pl\xC3\xA4yer \"1\"", 50, "Cop", 20};
    {
        StorageScoreTable table(storage);
        ASSERT_TRUE(table.Add(first));
        ASSERT_TRUE(table.Add(second));
    }
    StorageScoreTable reopened(storage);
    EXPECT_EQ(reopened.Best("best", 0, 10), (std::vector<ScoreRecord>{first, second}));
    // A run added after the reopening goes after the earlier ones, not over one of them.
    const ScoreRecord third{"best", "other", 70, "Runner", 30};
    ASSERT_TRUE(reopened.Add(third));
    EXPECT_EQ(StorageScoreTable(storage).Best("best", 0, 10),
              (std::vector<ScoreRecord>{third, first, second}));
}

TEST(StorageScoreTableTest, SkipsRowsItCannotReadAndRefusesWhatTheStorageRefuses) {
    auto storage = std::make_shared<MemoryKeyValueStorage>();
    const std::string prefix = StorageScoreTable::PREFIX;
    // Three kinds of bad row: text that is not JSON, an object with fields missing, and a key
    // whose ending is not a number.
    storage->Set(prefix + "000000000000", "{not json");
    storage->Set(prefix + "000000000001", R"({"leaderboard":"best","score":5})");
    storage->Set(prefix + "x", R"({})");
    StorageScoreTable table(storage);
    EXPECT_TRUE(table.Best("best", 0, 10).empty());

    storage->refuseWrites = true;
    EXPECT_FALSE(table.Add({"best", "p", 1, "Runner", 1}));
    // Unlike a refused setting, a refused score is not kept in memory either.
    EXPECT_TRUE(table.Best("best", 0, 10).empty());
}

}  // namespace
}  // namespace engine
