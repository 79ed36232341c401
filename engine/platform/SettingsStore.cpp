// Typed reads over a store's values.
#include "engine/platform/SettingsStore.h"

namespace engine {

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto value = Find(key);
    if (value && std::holds_alternative<int>(*value)) {
        return std::get<int>(*value);
    }
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Find(key);
    if (value && std::holds_alternative<std::string>(*value)) {
        return std::move(std::get<std::string>(*value));
    }
    return std::string(defaultValue);
}

}  // namespace engine
