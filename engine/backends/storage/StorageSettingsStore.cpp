// Settings in a key-value storage, read once at start and written through.
#include "engine/backends/storage/StorageSettingsStore.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/Log.h"

namespace engine {
namespace {

// Keeps settings in memory and mirrors changes to a key-value storage. The constructor fills
// _values from the stored keys under PREFIX; after that, reads are answered from memory alone,
// while Put, Erase and EraseAll change memory first and the storage second. Encode and Decode must
// stay a matching pair: the first letter of the stored text tells the type, so the number 7 is
// kept as i7.
std::string Encode(const SettingValue& value) {
    if (const int* number = std::get_if<int>(&value)) return "i" + std::to_string(*number);
    return "s" + EscapeForStorage(std::get<std::string>(value));
}

std::optional<SettingValue> Decode(std::string_view text) {
    if (text.starts_with('i')) {
        int number = 0;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data() + 1, end, number);
        // The whole rest of the text must be one int: i12x stops before the end, i99999999999 is
        // out of range and a lone i has no digits, so each gives nullopt.
        if (error != std::errc() || last != end || text.size() < 2) return std::nullopt;
        return SettingValue(number);
    }
    if (text.starts_with('s')) {
        std::optional<std::string> bytes = UnescapeFromStorage(text.substr(1));
        if (!bytes) return std::nullopt;
        return SettingValue(std::move(*bytes));
    }
    return std::nullopt;
}

}  // namespace

StorageSettingsStore::StorageSettingsStore(std::shared_ptr<KeyValueStorage> storage)
    : _storage(std::move(storage)) {
    const std::string_view prefix = PREFIX;
    for (const std::string& stored : _storage->Keys(prefix)) {
        const std::optional<std::string> key = UnescapeFromStorage(stored.substr(prefix.size()));
        const std::optional<std::string> text = _storage->Get(stored);
        std::optional<SettingValue> value = text ? Decode(*text) : std::nullopt;
        if (!key || !value) {
            Debug::LogWarning(fmt::format("SETTINGS: the stored setting {} cannot be read; skipped",
                                          EscapeForStorage(stored)));
            continue;
        }
        _values.Put(*key, *value);
    }
}

std::optional<SettingValue> StorageSettingsStore::Find(std::string_view key) const {
    return _values.Find(key);
}

void StorageSettingsStore::Put(std::string_view key, const SettingValue& value) {
    _values.Put(key, value);
    if (!_storage->Set(PREFIX + EscapeForStorage(key), Encode(value))) Refused(key);
}

void StorageSettingsStore::Erase(std::string_view key) {
    _values.Erase(key);
    _storage->Remove(PREFIX + EscapeForStorage(key));
}

void StorageSettingsStore::EraseAll() {
    _values.EraseAll();
    // Keys hands back a finished list, so removing entries does not disturb the loop.
    for (const std::string& stored : _storage->Keys(PREFIX)) _storage->Remove(stored);
}

std::vector<SettingsEntry> StorageSettingsStore::Entries() const {
    return _values.Entries();
}

void StorageSettingsStore::Refused(std::string_view key) {
    if (!_refused) {
        Debug::LogWarning(fmt::format(
            "SETTINGS: the browser's storage refuses {}; this run's changes will not be kept",
            EscapeForStorage(key)));
    }
    // Nothing sets this back, so one refusal keeps KeepsWrites false and silences the warning for
    // later ones.
    _refused = true;
}

}  // namespace engine
