// The engine's debug log.
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Collects leveled text lines in one process-wide list and can mirror them to stderr. The three
// logging calls meet in Append, which stores and echoes independently, so a cap of zero still
// prints. List, echo flag and cap are function-local statics, built on first use, so logging works
// even during static initialisation.
std::vector<LogLine>& Store() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& Echo() {
    static bool echo = false;
    return echo;
}
size_t& Kept() {
    static size_t kept = Debug::MAX_LINES;
    return kept;
}
void Append(LogLevel level, std::string_view text) {
    auto& lines = Store();
    const size_t kept = Kept();
    if (kept > 0) {
        if (lines.size() >= kept) {
            // Leaves the newest kept / 2 lines before the push: a full 20000 drops 10000 and ends
            // at 10001, so the costly shift of the vector's front is rare. With kept at 1 the list
            // is emptied first.
            lines.erase(lines.begin(), lines.begin() + static_cast<long>(lines.size() - kept / 2));
        }
        lines.push_back({level, std::string(text)});
    }
    if (Echo()) {
        const char* prefix = level == LogLevel::Info      ? ""
                             : level == LogLevel::Warning ? "warning: "
                                                          : "error: ";
        // The precision bounds the print because a string_view need not end in a null.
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
void Debug::KeepAtMost(size_t lines) {
    Kept() = std::min(lines, MAX_LINES);
    auto& kept = Store();
    if (kept.size() > Kept()) kept.erase(kept.begin(), kept.end() - static_cast<long>(Kept()));
    if (Kept() == 0) kept.shrink_to_fit();
}
void Debug::SetEcho(bool echo) {
    Echo() = echo;
}

bool Debug::Echoes() {
    return Echo();
}

bool Debug::Keeps() {
    return Kept() > 0;
}

}  // namespace engine
