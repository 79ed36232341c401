// What every settings store promises, run against the memory store, the SQLite one and the one
// over a key-value storage (the browser's).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/backends/desktop/SqliteSettingsStore.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/storage/StorageSettingsStore.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Runs the same tests against three settings stores, each made by a factory from the kind table
// when the fixture is constructed. Most of the behaviour sits in a table of cases, each a list of
// writes and the three answers expected for one key; a single test replays them all on one store,
// wiping it in between. Separate tests cover an untouched store, awkward bytes in keys and values,
// and the order and kinds of the full listing.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const TempDir&)> make;
};

const StoreKind STORE_KINDS[] = {
    {"Memory", [](const TempDir&) { return std::make_unique<MemorySettingsStore>(); }},
    {"Sqlite",
     [](const TempDir& dir) { return std::make_unique<SqliteSettingsStore>(dir / "settings.db"); }},
    {"Storage",
     [](const TempDir&) {
         return std::make_unique<StorageSettingsStore>(std::make_shared<MemoryKeyValueStorage>());
     }},
};

class SettingsStoreContractTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // Must stay above the store: members are initialised in order of declaration and the factory
    // needs the folder, and in reverse the store is destroyed before the folder.
    TempDir dir;
    std::unique_ptr<SettingsStore> store = GetParam().make(dir);
};

TEST_P(SettingsStoreContractTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(store->HasKey("HIGHSCORE"));
    // Without a default argument a missing key reads as 0 or as an empty string.
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 0);
    EXPECT_EQ(store->GetInt("MusicPreference", 1), 1);
    EXPECT_EQ(store->GetString("RewardOfWatchTime"), "");
    EXPECT_EQ(store->GetString("RewardOfWatchTime", "none"), "none");
    EXPECT_TRUE(store->AllEntries().empty());
}

// Each row writes in order, then reads one key back.
struct Case {
    const char* what;
    std::function<void(SettingsStore&)> write;
    const char* key;
    // Tells a missing key from one whose value merely reads as the default, which the two getters
    // alone cannot do.
    bool has;
    int asInt;             // with default -7
    const char* asString;  // with default "dflt"
};

// A value read as the other kind gives that getter's default: the int 250 reads as 250 and "dflt",
// the string "five" as -7 and "five". The exception is text holding a whole number that fits an
// int, so "250" reads both ways, while "-9223372036854775808" is out of range and gives -7.
const Case CASES[] = {
    {"int", [](SettingsStore& s) { s.SetInt("KORMI_COINS", 250); }, "KORMI_COINS", true, 250,
     "dflt"},
    {"zero is a value", [](SettingsStore& s) { s.SetInt("n", 0); }, "n", true, 0, "dflt"},
    {"int extremes", [](SettingsStore& s) { s.SetInt("n", INT_MIN); }, "n", true, INT_MIN, "dflt"},
    {"int max", [](SettingsStore& s) { s.SetInt("n", INT_MAX); }, "n", true, INT_MAX, "dflt"},
    {"string", [](SettingsStore& s) { s.SetString("RewardOfWatchTime", "2024035,2"); },
     "RewardOfWatchTime", true, -7, "2024035,2"},
    {"a numeric string stays a string",
     [](SettingsStore& s) { s.SetString("k", "-9223372036854775808"); }, "k", true, -7,
     "-9223372036854775808"},
    {"a whole number kept as text reads as that number",
     [](SettingsStore& s) { s.SetString("KORMI_COINS", "250"); }, "KORMI_COINS", true, 250, "250"},
    {"empty string is a value", [](SettingsStore& s) { s.SetString("k", ""); }, "k", true, -7, ""},
    {"overwrite int",
     [](SettingsStore& s) {
         s.SetInt("k", 1);
         s.SetInt("k", 2);
     },
     "k", true, 2, "dflt"},
    {"string replaces int",
     [](SettingsStore& s) {
         // The last write decides the kind. GetInt must fall back to -7, which shows that the old
         // 5 is not still kept beside the string.
         s.SetInt("k", 5);
         s.SetString("k", "five");
     },
     "k", true, -7, "five"},
    {"int replaces string",
     [](SettingsStore& s) {
         // The reverse direction: GetString must give "dflt", not the earlier "five".
         s.SetString("k", "five");
         s.SetInt("k", 5);
     },
     "k", true, 5, "dflt"},
    {"delete",
     [](SettingsStore& s) {
         s.SetInt("k", 5);
         s.DeleteKey("k");
     },
     "k", false, -7, "dflt"},
    {"delete a missing key", [](SettingsStore& s) { s.DeleteKey("k"); }, "k", false, -7, "dflt"},
    {"delete leaves others",
     [](SettingsStore& s) {
         s.SetInt("a", 1);
         s.SetInt("b", 2);
         s.DeleteKey("a");
     },
     "b", true, 2, "dflt"},
    {"delete all",
     [](SettingsStore& s) {
         // One key of each kind, so a store that keeps ints and strings apart has to clear both.
         s.SetInt("a", 1);
         s.SetString("b", "x");
         s.DeleteAll();
     },
     "b", false, -7, "dflt"},
    {"write after delete all",
     [](SettingsStore& s) {
         s.SetInt("a", 1);
         s.DeleteAll();
         s.SetInt("a", 3);
     },
     "a", true, 3, "dflt"},
    {"keys are case-sensitive", [](SettingsStore& s) { s.SetInt("Key", 1); }, "key", false, -7,
     "dflt"},
    {"save keeps values",
     [](SettingsStore& s) {
         s.SetInt("k", 4);
         s.Save();
     },
     "k", true, 4, "dflt"},
};

TEST_P(SettingsStoreContractTest, WritesThenReads) {
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        // All cases share this test's store and many reuse the key "k", so values left by the case
        // before would change the answers.
        store->DeleteAll();
        c.write(*store);
        EXPECT_EQ(store->HasKey(c.key), c.has);
        // The defaults passed here must match the ones the table's columns were written for, -7
        // and "dflt".
        EXPECT_EQ(store->GetInt(c.key, -7), c.asInt);
        EXPECT_EQ(store->GetString(c.key, "dflt"), c.asString);
    }
}

// Keys and values that would break SQL built by concatenation, and bytes that would break C
// strings.
TEST_P(SettingsStoreContractTest, AwkwardKeysAndValuesRoundTrip) {
    // The key with a NUL is built with its length, 3 + 1 + 6 = 10 bytes; from a bare literal it
    // would end at the NUL and become "nul". The empty key counts as a key like the others.
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "a'; DROP TABLE settings; --",
        "?1",
        "%_*",
        "",
        " leading and trailing ",
        "línea\nnueva\t\xF0\x9F\xA7\x9F",
        std::string("nul\0inside", 10),
        std::string(4000, 'k'),
    };
    int n = 0;
    for (const auto& key : keys) {
        // Every key gets its own number, 1 to 10, so two keys falling together would show up as a
        // wrong value below.
        store->SetInt(key, ++n);
    }
    // 12 bytes before the NUL, the NUL itself and 3 after it make 16; a shorter length would drop
    // part of the tail.
    store->SetString("value", std::string("it's \"x\"; --\0end", 16));

    n = 0;
    for (const auto& key : keys) {
        // Shortens the 4000-byte key so that a failure message stays readable.
        SCOPED_TRACE(key.size() < 40 ? key : key.substr(0, 40));
        EXPECT_EQ(store->GetInt(key, -1), ++n);
    }
    EXPECT_EQ(store->GetString("value"), std::string("it's \"x\"; --\0end", 16));
    EXPECT_FALSE(store->HasKey("nul"));  // the bytes after the NUL belong to the key
    // The ten keys plus "value" make 11 entries; a merged or split key would change the count.
    EXPECT_EQ(store->AllEntries().size(), std::size(keys) + 1);
}

TEST_P(SettingsStoreContractTest, AllEntriesListsBothKindsInKeyOrder) {
    // The same key is written as a string and then as an int, and must be listed once, as the int
    // 3.
    store->SetString("webView_Version", "ignored");
    store->SetInt("webView_Version", 3);
    store->SetString("KORMI_NEXT_DAILY_REWARD_TIME", "-8586919924854775808");
    store->SetInt("HIGHSCORE", 42);
    store->SetInt("Zebra", 1);
    // The keys were written in another order, so this also shows that the listing is sorted. The
    // large number written as text must come back as text.
    const std::vector<SettingsEntry> expected = {
        {"HIGHSCORE", 42},
        {"KORMI_NEXT_DAILY_REWARD_TIME", std::string("-8586919924854775808")},
        {"Zebra", 1},  // byte order: upper case before lower case
        {"webView_Version", 3},
    };
    EXPECT_EQ(store->AllEntries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContractTest, ::testing::ValuesIn(STORE_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
