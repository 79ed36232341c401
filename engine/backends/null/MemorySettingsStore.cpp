// The in-memory settings map.
#include "engine/backends/null/MemorySettingsStore.h"

namespace engine {

// Keeps settings in a sorted map that the other methods look up, change or copy out. Where the
// starting entries repeat a key, the last one wins, since insert_or_assign replaces the earlier
// value. Entries returns copies in key order, whatever the order of the writes.
MemorySettingsStore::MemorySettingsStore(std::vector<SettingsEntry> entries) {
    for (auto& entry : entries) {
        _values.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
}

std::optional<SettingValue> MemorySettingsStore::Find(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemorySettingsStore::Put(std::string_view key, const SettingValue& value) {
    // Looking up by view first means a std::string is built only for a key not yet in the map.
    const auto it = _values.find(key);
    if (it != _values.end()) {
        it->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
}

void MemorySettingsStore::Erase(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        _values.erase(it);
    }
}

std::vector<SettingsEntry> MemorySettingsStore::Entries() const {
    std::vector<SettingsEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        entries.push_back({key, value});
    }
    return entries;
}

}  // namespace engine
