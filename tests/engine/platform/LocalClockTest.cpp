// UTC offsets and local readings across daylight-saving changes, with the test clock and the real
// one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/backends/desktop/SystemLocalClock.h"
#include "engine/backends/null/FixedLocalClock.h"
#include "engine/clock/Ticks.h"

namespace engine {
namespace {

constexpr int HOUR = 3600;

int64_t Utc(int y, int mo, int d, int h, int mi = 0) {
    return Ticks::FromCivil({y, mo, d, h, mi});
}

// A central-European year: daylight time from 2024-03-31 01:00 UTC to 2024-10-27 01:00 UTC.
FixedLocalClock EuropeanClock() {
    FixedLocalClock clock;
    clock.SetDaylightSaving(HOUR, 2 * HOUR, Utc(2024, 3, 31, 1), Utc(2024, 10, 27, 1));
    return clock;
}

TEST(FixedLocalClock, OffsetChangesAtTheDaylightSavingInstants) {
    const FixedLocalClock clock = EuropeanClock();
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

TEST(FixedLocalClock, SouthernYearHasDaylightTimeAroundNewYear) {
    FixedLocalClock clock;
    // Daylight time from October to April: the span given runs backwards.
    clock.SetDaylightSaving(10 * HOUR, 11 * HOUR, Utc(2024, 10, 5, 16), Utc(2024, 4, 6, 16));
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 1, 10, 0)), 11 * HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 10, 0)), 10 * HOUR);
    EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 12, 10, 0)), 11 * HOUR);
}

struct LocalCase {
    const char* what;
    CivilDateTime local;
    int64_t expectedUtc;
};

// The same expectations hold for the real zone rules, so both clocks run through one table.
const LocalCase EUROPEAN_LOCAL_CASES[] = {
    {"winter", {2024, 1, 15, 12, 0}, Utc(2024, 1, 15, 11)},
    {"summer", {2024, 7, 1, 12, 0}, Utc(2024, 7, 1, 10)},
    {"just before the spring gap", {2024, 3, 31, 1, 59}, Utc(2024, 3, 31, 0, 59)},
    {"inside the spring gap", {2024, 3, 31, 2, 30}, Utc(2024, 3, 31, 1, 30)},
    {"just after the spring gap", {2024, 3, 31, 3, 0}, Utc(2024, 3, 31, 1, 0)},
    {"before the repeated hour", {2024, 10, 27, 1, 30}, Utc(2024, 10, 26, 23, 30)},
    {"inside the repeated hour: standard time", {2024, 10, 27, 2, 30}, Utc(2024, 10, 27, 1, 30)},
    {"after the repeated hour", {2024, 10, 27, 3, 0}, Utc(2024, 10, 27, 2, 0)},
};

void ExpectLocalCases(const LocalClock& clock) {
    for (const auto& c : EUROPEAN_LOCAL_CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clock.FromLocal(c.local), c.expectedUtc);
    }
    // Every instant of the changeover days reads back to itself.
    for (int64_t t = Utc(2024, 3, 30, 0); t < Utc(2024, 4, 1, 0); t += 7 * Ticks::PER_MINUTE) {
        const int64_t local = clock.ToLocalTicks(t);
        // Only the repeated hour can name two instants; none lies in March.
        ASSERT_EQ(clock.LocalTicksToUtc(local), t);
    }
}

TEST(FixedLocalClock, LocalReadingsResolveAcrossGapAndRepeat) {
    ExpectLocalCases(EuropeanClock());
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

// Sets TZ for one test and puts the old value back.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> _old;
};

TEST(SystemLocalClock, FollowsTheZoneOfTheProcess) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) {
        GTEST_SKIP() << "no zone database on this machine";
    }
    const SystemLocalClock clock;
    {
        ZoneScope zone("Europe/Berlin");
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 1, 15, 12)), HOUR);
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 15, 12)), 2 * HOUR);
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 3, 31, 1) - 1), HOUR);
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 3, 31, 1)), 2 * HOUR);
        ExpectLocalCases(clock);
    }
    {
        ZoneScope zone("UTC");
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 15, 12)), 0);
    }
    {
        // A POSIX rule string needs no zone file: five and a half hours east.
        ZoneScope zone("IST-5:30");
        EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 15, 12)), 5 * HOUR + 1800);
    }
}

TEST(SystemLocalClock, NowIsTheSystemTime) {
    const SystemLocalClock clock;
    const int64_t before = Ticks::FromTimePoint(std::chrono::system_clock::now());
    const int64_t now = clock.NowUtc();
    const int64_t after = Ticks::FromTimePoint(std::chrono::system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_GT(now, Utc(2020, 1, 1, 0));
}

}  // namespace
}  // namespace engine
