// Typed reads over a store's values.
#include "engine/platform/SettingsStore.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/Log.h"

namespace engine {
namespace {

bool ParseWholeInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Shortened(std::string_view text) {
    constexpr size_t MOST = 40;
    return text.size() <= MOST ? std::string(text) : std::string(text.substr(0, MOST)) + "...";
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto value = Find(key);
    if (!value) return defaultValue;
    if (std::holds_alternative<int>(*value)) return std::get<int>(*value);
    // A number kept as text (another tool, a hand edit) is still the number the player had:
    // reading it as absent would show the default and overwrite it at the next write.
    const std::string& text = std::get<std::string>(*value);
    int parsed = 0;
    if (ParseWholeInt(text, parsed)) {
        WarnKindOnce(key,
                     fmt::format("holds the number {} as text; reading it as a number", parsed));
        return parsed;
    }
    WarnKindOnce(key, fmt::format("holds the text \"{}\" where a number belongs; using {}",
                                  Shortened(text), defaultValue));
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Find(key);
    if (!value) return std::string(defaultValue);
    if (std::holds_alternative<std::string>(*value)) {
        return std::move(std::get<std::string>(*value));
    }
    WarnKindOnce(key, fmt::format("holds the number {} where a text belongs; using \"{}\"",
                                  std::get<int>(*value), Shortened(defaultValue)));
    return std::string(defaultValue);
}

void SettingsStore::WarnKindOnce(std::string_view key, std::string_view what) const {
    if (!_kindWarned.emplace(key).second) return;
    Debug::LogWarning(fmt::format("SETTINGS: '{}' {}", Shortened(key), what));
}

}  // namespace engine
