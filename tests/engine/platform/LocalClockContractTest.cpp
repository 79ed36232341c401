// What every local clock promises about offsets and wall-clock readings, run against the test
// clock and the system's one.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/backends/desktop/SystemLocalClock.h"
#include "engine/backends/null/FixedLocalClock.h"
#include "engine/clock/Ticks.h"
#include "tests/support/UtcInstants.h"
#include "tests/support/ZoneScope.h"

namespace engine {
namespace {

using testing::HOUR;
using testing::Utc;
using testing::ZoneScope;

// A clock in a chosen zone, with the process's zone set for as long as the clock is used.
struct ZonedClock {
    // Declared before the clock so that it is destroyed after it: the old zone comes back only
    // once the clock is gone. Null for the fixed clock, which is given its offsets directly.
    std::unique_ptr<ZoneScope> zone;
    // Null when the zone file is not there; tests of the European rules then skip.
    std::unique_ptr<LocalClock> clock;
};

// Makes one kind of clock in two ways, with a daylight-saving change or with a constant offset, so
// that the same expectations can be put to each kind.
struct ClockKind {
    const char* name;
    // Central European rules: daylight time from 2024-03-31 01:00 to 2024-10-27 01:00 UTC.
    std::function<ZonedClock()> european;
    // One offset all year round.
    std::function<ZonedClock(int offsetSeconds)> fixed;
};

const ClockKind CLOCK_KINDS[] = {
    {"Fixed",
     [] {
         auto clock = std::make_unique<FixedLocalClock>();
         // The offsets are in seconds, while the two changeover instants are UTC ticks.
         clock->SetDaylightSaving(HOUR, 2 * HOUR, Utc(2024, 3, 31, 1), Utc(2024, 10, 27, 1));
         return ZonedClock{nullptr, std::move(clock)};
     },
     [](int offset) {
         return ZonedClock{nullptr, std::make_unique<FixedLocalClock>(0, offset)};
     }},
    {"System",
     [] {
         // Checked first because C libraries commonly take an unknown zone name as UTC, which
         // would look like a wrong clock rather than a missing file.
         if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) return ZonedClock{};
         // Braces evaluate from left to right, so the zone is set before the clock is made.
         return ZonedClock{std::make_unique<ZoneScope>("Europe/Berlin"),
                           std::make_unique<SystemLocalClock>()};
     },
     [](int offset) {
         // A POSIX rule needs no zone file; its sign counts west of UTC.
         const int east = offset < 0 ? -offset : offset;
         // The size and sign are handled apart so that the division never sees a negative number.
         // 19800 seconds gives "XXX-5:30" and -10800 gives "XXX+3:00". XXX only fills the place of
         // the abbreviation a rule must begin with, and seconds short of a whole minute are
         // dropped.
         const std::string rule =
             fmt::format("XXX{}{}:{:02}", offset > 0 ? '-' : '+', east / HOUR, east % HOUR / 60);
         return ZonedClock{std::make_unique<ZoneScope>(rule.c_str()),
                           std::make_unique<SystemLocalClock>()};
     }},
};

class LocalClockContractTest : public ::testing::TestWithParam<ClockKind> {};

TEST_P(LocalClockContractTest, TheOffsetChangesAtTheDaylightSavingInstants) {
    // The whole pair is kept for the length of the test, since letting go of the zone would change
    // what the system clock reads.
    const ZonedClock zoned = GetParam().european();
    if (!zoned.clock) GTEST_SKIP() << "no zone database on this machine";
    const LocalClock& clock = *zoned.clock;
    // The smallest step, a ten-millionth of a second. Testing one tick before a changeover and the
    // changeover itself pins the switch to the exact instant.
    const int64_t tick = 1;
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 1, 15, 12)), HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 3, 31, 1) - tick), HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 3, 31, 1)), 2 * HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 1, 12)), 2 * HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 10, 27, 1) - tick), 2 * HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 10, 27, 1)), HOUR);

    // Local readings jump from 01:59:59.9999999 to 03:00 in spring.
    EXPECT_EQ(clock.ToLocal(Utc(2024, 3, 31, 1) - tick),
              (CivilDateTime{2024, 3, 31, 1, 59, 59, 9'999'999}));
    EXPECT_EQ(clock.ToLocal(Utc(2024, 3, 31, 1)), (CivilDateTime{2024, 3, 31, 3, 0, 0, 0}));
}

TEST_P(LocalClockContractTest, LocalReadingsResolveAcrossTheGapAndTheRepeatedHour) {
    const ZonedClock zoned = GetParam().european();
    if (!zoned.clock) GTEST_SKIP() << "no zone database on this machine";
    const LocalClock& clock = *zoned.clock;
    // In spring 02:30 never shows on the clock; it is read with the winter offset, giving 01:30
    // UTC, which reads back as 03:30. In autumn 02:30 comes twice, at 00:30 and 01:30 UTC, and the
    // later one is expected.
    const struct {
        const char* what;
        CivilDateTime local;
        int64_t expectedUtc;
    } cases[] = {
        {"winter", {2024, 1, 15, 12, 0}, Utc(2024, 1, 15, 11)},
        {"summer", {2024, 7, 1, 12, 0}, Utc(2024, 7, 1, 10)},
        {"just before the spring gap", {2024, 3, 31, 1, 59}, Utc(2024, 3, 31, 0, 59)},
        {"inside the spring gap", {2024, 3, 31, 2, 30}, Utc(2024, 3, 31, 1, 30)},
        {"just after the spring gap", {2024, 3, 31, 3, 0}, Utc(2024, 3, 31, 1, 0)},
        {"before the repeated hour", {2024, 10, 27, 1, 30}, Utc(2024, 10, 26, 23, 30)},
        {"inside the repeated hour: standard time",
         {2024, 10, 27, 2, 30},
         Utc(2024, 10, 27, 1, 30)},
        {"after the repeated hour", {2024, 10, 27, 3, 0}, Utc(2024, 10, 27, 2, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clock.FromLocal(c.local), c.expectedUtc);
    }
    // Every instant of the changeover days reads back to itself; only the repeated hour can
    // name two instants, and none lies in March.
    for (int64_t t = Utc(2024, 3, 30, 0); t < Utc(2024, 4, 1, 0); t += 7 * Ticks::PER_MINUTE) {
        // Steps of seven minutes fall on shifting minutes of the hour, 412 readings in two days.
        // The assertion stops at the first mismatch instead of reporting hundreds.
        ASSERT_EQ(clock.LocalTicksToUtc(clock.ToLocalTicks(t)), t);
    }
}

TEST_P(LocalClockContractTest, AZoneWithOneOffsetShiftsEveryReadingByIt) {
    // Covers zero, a half-hour zone, both signs, and 13 hours east, where noon UTC already reads
    // as 01:00 the next day.
    const struct {
        int offset;
        CivilDateTime noonUtcReadsAs;
    } cases[] = {
        {0, {2024, 7, 1, 12, 0}},        {5 * HOUR + 30 * 60, {2024, 7, 1, 17, 30}},
        {-3 * HOUR, {2024, 7, 1, 9, 0}}, {-10 * HOUR, {2024, 7, 1, 2, 0}},
        {13 * HOUR, {2024, 7, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // Made inside the loop so that one case's zone is undone before the next is set. The
        // factories for one offset always return a clock, so no skip is needed.
        const ZonedClock zoned = GetParam().fixed(c.offset);
        const LocalClock& clock = *zoned.clock;
        // Winter and summer are both asked, so a clock that slips in daylight time would fail one
        // of them.
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 1, 15, 12)), c.offset);
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 1, 12)), c.offset);
        EXPECT_EQ(clock.ToLocal(Utc(2024, 7, 1, 12)), c.noonUtcReadsAs);
        EXPECT_EQ(clock.FromLocal(c.noonUtcReadsAs), Utc(2024, 7, 1, 12));
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, LocalClockContractTest, ::testing::ValuesIn(CLOCK_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
