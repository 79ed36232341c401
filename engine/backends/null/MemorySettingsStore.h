// Settings held in memory only: for unit tests, and the fallback when no file can be used.
#pragma once

#include <map>

#include "engine/platform/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
  public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(std::vector<SettingsEntry> entries);

    // How many times Save() was called, so tests can see that a writer asked for a flush.
    int SaveCount() const { return _saveCount; }

    // Set where this store stands in for a file that could not be had, so the player is told.
    bool standsInForAFile = false;
    bool KeepsWrites() const override { return !standsInForAFile; }

    // Public here so that a store falling back to memory can hand its calls straight on.
    std::optional<SettingValue> Find(std::string_view key) const override;
    void Put(std::string_view key, const SettingValue& value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override { _values.clear(); }
    void Flush() override { ++_saveCount; }
    std::vector<SettingsEntry> Entries() const override;

  private:
    std::map<std::string, SettingValue, std::less<>> _values;
    int _saveCount = 0;
};

}  // namespace engine
