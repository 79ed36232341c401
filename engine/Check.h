// Checks of what a programmer must have done (a service provided, a child built), on in every
// build type: a failed check names what was forgotten, logs it and stops the program.
#pragma once

namespace engine {

// Logs "CHECK: <message> (<file>:<line>)" as an error, on standard error even when the log's
// echo is off, and aborts. Out of line and cold, so a check costs its condition and a branch.
[[noreturn, gnu::cold, gnu::noinline]] void CheckFailed(const char* message, const char* file,
                                                        int line);

}  // namespace engine

// The message says what the programmer forgot ("provide a SettingsStore to the engine before the
// scene loads"), not what the condition tests.
#define UA_CHECK(condition, message)                              \
    do {                                                          \
        if (!(condition)) [[unlikely]]                            \
            ::engine::CheckFailed((message), __FILE__, __LINE__); \
    } while (false)
