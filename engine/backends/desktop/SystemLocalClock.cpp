// The system clock and the C library's zone rules.
#include "engine/backends/desktop/SystemLocalClock.h"

#include <chrono>
#include <ctime>

#include "engine/clock/Ticks.h"

namespace engine {

int64_t SystemLocalClock::NowUtc() const {
    return Ticks::FromTimePoint(std::chrono::system_clock::now());
}

int SystemLocalClock::UtcOffsetAt(int64_t utcTicks) const {
    const auto seconds = static_cast<std::time_t>(Ticks::ToUnixSeconds(utcTicks));
    std::tm local{};
    // localtime_r need not call tzset itself (POSIX), so a TZ set after start-up would be missed.
    tzset();
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;  // beyond the C library's years
    }
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
