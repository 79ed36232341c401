// The per-install key/value settings: each key holds either an int or a string.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<int, std::string>;

struct SettingsEntry {
    std::string key;
    SettingValue value;

    bool operator==(const SettingsEntry&) const = default;
};

// Keys are compared byte for byte (case matters). Writing an int to a string key, or a string
// to an int key, replaces the old value. Reading a key as the kind it does not hold gives the
// caller's default, as reading a missing key does, with a "SETTINGS:" warning once per key;
// only text that is a whole number in the range of an int reads as that int.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    bool HasKey(std::string_view key) const { return Find(key).has_value(); }
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value) { Put(key, SettingValue(value)); }
    void SetString(std::string_view key, std::string_view value) {
        Put(key, SettingValue(std::string(value)));
    }
    void DeleteKey(std::string_view key) { Erase(key); }
    void DeleteAll() { EraseAll(); }
    // Makes every write so far durable, past a crash of the machine and not only of the game.
    void Save() { Flush(); }
    // Starts making the writes so far durable where the caller does not wait for the disk, for
    // moments the player is not playing (a store that has no log to fold does nothing). Every
    // write is kept past a crash of the game either way.
    void Checkpoint() { FoldLog(); }
    // Every setting, ordered by key.
    std::vector<SettingsEntry> AllEntries() const { return Entries(); }
    // False when this run's writes will not outlive it although they were meant to (no usable
    // file), so the player can be told.
    virtual bool KeepsWrites() const { return true; }

  protected:
    void WarnKindOnce(std::string_view key, std::string_view what) const;

    virtual std::optional<SettingValue> Find(std::string_view key) const = 0;
    virtual void Put(std::string_view key, const SettingValue& value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    virtual void Flush() = 0;
    virtual void FoldLog() {}
    virtual std::vector<SettingsEntry> Entries() const = 0;

  private:
    mutable std::set<std::string, std::less<>> _kindWarned;
};

}  // namespace engine
