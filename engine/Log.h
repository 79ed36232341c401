// The engine's debug log: information and warning lines, kept in memory so tests can read them.
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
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
    // The line formatted on the stack, and not at all when it is neither kept nor echoed: a line
    // logged all through play (at every corner) then costs no heap.
    template <typename... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        if (!Keeps() && !Echoes()) return;
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
        Log(std::string_view(line.data(), line.size()));
    }

    // Lines logged since the last Clear; tests read these.
    static const std::vector<LogLine>& Lines();
    static bool Contains(std::string_view fragment);
    static void Clear();

    // Echo to standard error (on by default in the program, off in tests).
    static void SetEcho(bool echo);
    static bool Echoes();
    // Whether lines are kept for Lines and Contains at all (yes by default, for tests).
    static bool Keeps();
    // Beyond this many lines the oldest half is dropped, so a long run cannot grow without bound.
    static constexpr size_t MAX_LINES = 20000;
    // At most this many lines are kept from now on (MAX_LINES at most): the program, whose lines
    // go to standard error and which nothing reads back, keeps none, so hours of play leave
    // nothing behind.
    static void KeepAtMost(size_t lines);
};

}  // namespace engine
