// The system's clock: the real time of day, and the process's zone followed as it changes.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/backends/desktop/SystemLocalClock.h"
#include "engine/clock/Ticks.h"
#include "tests/support/UtcInstants.h"
#include "tests/support/ZoneScope.h"

namespace engine {
namespace {

using testing::HOUR;
using testing::Utc;
using testing::ZoneScope;

// Checks that the desktop clock asks for the process's zone at each query and gives the system's
// UTC time in engine ticks.
TEST(SystemLocalClock, AChangeOfZoneIsSeenAtOnce) {
    const SystemLocalClock clock;
    {
        ZoneScope zone("UTC");
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 15, 12)), 0);
    }
    {
        // POSIX zone strings count west of Greenwich as positive, so IST-5:30 lies 5.5 hours east,
        // or 5 * HOUR + 1800 seconds.
        ZoneScope zone("IST-5:30");
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 15, 12)), 5 * HOUR + 1800);
    }
}

TEST(SystemLocalClock, NowIsTheSystemTime) {
    const SystemLocalClock clock;
    // Two direct readings bracket the call, so the check holds however long it takes.
    const int64_t before = Ticks::FromTimePoint(std::chrono::system_clock::now());
    const int64_t now = clock.NowUtc();
    const int64_t after = Ticks::FromTimePoint(std::chrono::system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_GT(now, Utc(2020, 1, 1, 0));
}

}  // namespace
}  // namespace engine
