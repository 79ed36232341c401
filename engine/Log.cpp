// The engine's debug log.
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<LogLine>& Store() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& Echo() {
    static bool echo = false;
    return echo;
}
void Append(LogLevel level, std::string_view text) {
    auto& lines = Store();
    if (lines.size() >= Debug::MAX_LINES) {
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(Debug::MAX_LINES / 2));
    }
    lines.push_back({level, std::string(text)});
    if (Echo()) {
        const char* prefix = level == LogLevel::Info      ? ""
                             : level == LogLevel::Warning ? "warning: "
                                                          : "error: ";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}
}  // namespace

void Debug::Log(std::string_view text) {
    Append(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Append(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Append(LogLevel::Error, text);
}
const std::vector<LogLine>& Debug::Lines() {
    return Store();
}
bool Debug::Contains(std::string_view fragment) {
    for (const auto& line : Store()) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}
void Debug::Clear() {
    Store().clear();
}
void Debug::SetEcho(bool echo) {
    Echo() = echo;
}

}  // namespace engine
