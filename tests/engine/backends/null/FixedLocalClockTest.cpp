// The test clock: time that stands still until moved, and zones set by hand.
#include <gtest/gtest.h>

#include "engine/backends/null/FixedLocalClock.h"
#include "engine/clock/Ticks.h"
#include "tests/support/UtcInstants.h"

namespace engine {
namespace {

using testing::HOUR;
using testing::Utc;

TEST(FixedLocalClock, SouthernYearHasDaylightTimeAroundNewYear) {
    FixedLocalClock clock;
    // Daylight time from October to April: the span given runs backwards.
    clock.SetDaylightSaving(10 * HOUR, 11 * HOUR, Utc(2024, 10, 5, 16), Utc(2024, 4, 6, 16));
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 1, 10, 0)), 11 * HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 10, 0)), 10 * HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 12, 10, 0)), 11 * HOUR);
}

TEST(FixedLocalClock, SetNowLocalAndAdvance) {
    FixedLocalClock clock(0, 2 * HOUR);
    clock.SetNowLocal({2024, 3, 5, 12, 0});
    EXPECT_EQ(clock.NowUtc(), Utc(2024, 3, 5, 10));
    EXPECT_EQ(clock.NowLocal(), (CivilDateTime{2024, 3, 5, 12, 0}));
    clock.Advance(6 * Ticks::PER_HOUR);
    EXPECT_EQ(clock.NowLocal(), (CivilDateTime{2024, 3, 5, 18, 0}));
    EXPECT_EQ(clock.NowLocalTicks() - clock.NowUtc(), 2 * Ticks::PER_HOUR);
    clock.SetUtcOffset(-5 * HOUR);
    EXPECT_EQ(clock.NowLocal(), (CivilDateTime{2024, 3, 5, 11, 0}));
}

}  // namespace
}  // namespace engine
