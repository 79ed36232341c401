// The engine's debug log: information and warning lines, kept in memory so tests can read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // Lines logged since the last Clear; tests read these.
    static const std::vector<LogLine>& Lines();
    static bool Contains(std::string_view fragment);
    static void Clear();

    // Echo to standard error (on by default in the program, off in tests).
    static void SetEcho(bool echo);
    // Beyond this many lines the oldest half is dropped, so a long run cannot grow without bound.
    static constexpr size_t MAX_LINES = 20000;
    // At most this many lines are kept from now on (MAX_LINES at most): the program, whose lines
    // go to standard error and which nothing reads back, keeps none, so hours of play leave
    // nothing behind.
    static void KeepAtMost(size_t lines);
};

}  // namespace engine
