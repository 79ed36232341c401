// Settings kept in a key-value storage (the browser's local storage), one stored key a setting.
#pragma once

#include <memory>
#include <string>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/storage/KeyValueStorage.h"

namespace engine {

// Each setting is the storage's key PREFIX + the escaped key, holding "i" and the number or "s"
// and the escaped text. Every write goes to the storage at once (it keeps what it is given for
// good), so Save has nothing left to do. A stored value the store cannot read is skipped with a
// "SETTINGS:" warning; a write the storage refuses keeps the value for this run only, with a
// warning, and KeepsWrites turns false.
class StorageSettingsStore final : public SettingsStore {
  public:
    static constexpr const char* PREFIX = "undead-avenue.settings.";

    explicit StorageSettingsStore(std::shared_ptr<KeyValueStorage> storage);

    bool KeepsWrites() const override { return !_refused; }

  protected:
    std::optional<SettingValue> Find(std::string_view key) const override;
    void Put(std::string_view key, const SettingValue& value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void Flush() override {}
    std::vector<SettingsEntry> Entries() const override;

  private:
    void Refused(std::string_view key);

    std::shared_ptr<KeyValueStorage> _storage;
    MemorySettingsStore _values;  // what the storage holds, read once
    bool _refused = false;
};

}  // namespace engine
