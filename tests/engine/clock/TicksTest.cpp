// Tick counts against known dates, the C library's calendar, and every day of years 1..9999.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/clock/Ticks.h"

namespace engine {
namespace {

// Checks the conversion between calendar fields and a count of 100-nanosecond ticks that starts at
// 0 on 1 January of year 1. Fixed dates pin the absolute values, a walk over each day checks the
// calendar rules, and the C library serves as a second opinion on times of day. The remaining
// tests cover rounding below zero, system_clock time points and the limits of each field.
struct KnownDate {
    CivilDateTime civil;
    int64_t ticks;
};

TEST(Ticks, KnownDates) {
    // Day counts from an independent source: Python's date(y, m, d).toordinal() - 1.
    const KnownDate cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1, 1, 1, 0, 0, 0, 1}, 1},
        {{1, 1, 2, 0, 0, 0, 0}, 864'000'000'000},
        {{1, 3, 1, 0, 0, 0, 0}, 59 * Ticks::PER_DAY},  // year 1 is not a leap year
        {{1970, 1, 1, 0, 0, 0, 0}, 621'355'968'000'000'000},
        {{2000, 2, 29, 0, 0, 0, 0}, 630'873'792'000'000'000},  // divisible by 400: leap
        {{2000, 3, 1, 0, 0, 0, 0}, 630'874'656'000'000'000},
        {{2024, 3, 5, 0, 0, 0, 0}, 638'451'936'000'000'000},
        {{2024, 3, 5, 12, 0, 0, 0}, 638'452'368'000'000'000},
        {{2024, 3, 5, 16, 0, 0, 0}, 638'452'512'000'000'000},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, 3'155'378'975'999'999'999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.civil.year << "-" << c.civil.month << "-"
                                          << c.civil.day << " " << c.civil.hour << "h");
        // Each row is converted both ways, so two errors that cancel out in a round trip still
        // show against the fixed count.
        EXPECT_EQ(Ticks::FromCivil(c.civil), c.ticks);
        EXPECT_EQ(Ticks::ToCivil(c.ticks), c.civil);
    }
    EXPECT_EQ(Ticks::FromCivil({1970, 1, 1}), Ticks::UNIX_EPOCH);
    EXPECT_EQ(Ticks::FromCivil({9999, 12, 31, 23, 59, 59, 9'999'999}), Ticks::MAX_FOUR_DIGIT_YEAR);
}

// Walking day by day catches any slip in month lengths or century leap rules that a handful of
// known dates would miss.
TEST(Ticks, EveryDayFromYearOneTo9999FollowsTheCalendar) {
    CivilDateTime expected{1, 1, 1};
    // Whole-number division drops the time of day, which leaves 3,652,058, the day number of 31
    // December 9999 counted from 0.
    const int64_t lastDay = Ticks::MAX_FOUR_DIGIT_YEAR / Ticks::PER_DAY;
    for (int64_t day = 0; day <= lastDay; ++day) {
        const CivilDateTime got = Ticks::ToCivil(day * Ticks::PER_DAY);
        // ASSERT stops at the first wrong day; one slip would otherwise be reported again for the
        // millions of days after it.
        ASSERT_EQ(got, expected) << "day " << day;
        ASSERT_EQ(Ticks::DaysFromCivil(got.year, got.month, got.day), day);
        // Moves the expected date on by hand, carrying from day to month to year. After 31
        // December the day becomes 32, which resets it to 1; the month becomes 13, which resets it
        // to 1 and adds a year.
        if (++expected.day > Ticks::DaysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
    EXPECT_EQ(expected, (CivilDateTime{10000, 1, 1}));
}

TEST(Ticks, AgreesWithTheCLibraryAcrossTimeTRange) {
    // From 1901 to 2200 in steps that hit every time of day, against timegm/gmtime_r.
    for (int64_t seconds = -2'145'916'800; seconds < 7'258'118'400; seconds += 86'399 * 7 + 13) {
        const auto t = static_cast<std::time_t>(seconds);
        std::tm utc{};
        ASSERT_NE(gmtime_r(&t, &utc), nullptr);
        // std::tm counts years from 1900 and months from 0, hence the two offsets. It has no part
        // seconds, so the ticks are 0.
        const CivilDateTime civil{utc.tm_year + 1900,
                                  utc.tm_mon + 1,
                                  utc.tm_mday,
                                  utc.tm_hour,
                                  utc.tm_min,
                                  utc.tm_sec,
                                  0};
        ASSERT_EQ(Ticks::FromCivil(civil), Ticks::FromUnixSeconds(seconds)) << seconds;
        ASSERT_EQ(Ticks::ToCivil(Ticks::FromUnixSeconds(seconds)), civil) << seconds;
    }
}

TEST(Ticks, CountsBeforeYearOneAndPartSecondsRoundTowardsThePast) {
    // The tick before the start is the last one of year 0, which this calendar places directly
    // before year 1.
    EXPECT_EQ(Ticks::ToCivil(-1), (CivilDateTime{0, 12, 31, 23, 59, 59, 9'999'999}));
    EXPECT_EQ(Ticks::FromCivil({0, 12, 31, 23, 59, 59, 9'999'999}), -1);
    // One tick before 1970 belongs to second -1. Plain integer division would cut towards zero and
    // give 0, the same second as the ticks after the epoch.
    EXPECT_EQ(Ticks::ToUnixSeconds(Ticks::UNIX_EPOCH - 1), -1);
    EXPECT_EQ(Ticks::ToUnixSeconds(Ticks::UNIX_EPOCH + Ticks::PER_SECOND - 1), 0);
}

TEST(Ticks, TimePointsRoundTripAndMatchTheUnixEpoch) {
    using namespace std::chrono;
    EXPECT_EQ(Ticks::FromTimePoint(system_clock::time_point{}), Ticks::UNIX_EPOCH);
    const int64_t t = Ticks::FromCivil({2024, 3, 5, 12, 34, 56, 1'234'567});
    EXPECT_EQ(Ticks::FromTimePoint(Ticks::ToTimePoint(t)), t);
    // Nanoseconds below a tick are dropped towards the past, also before 1970.
    EXPECT_EQ(Ticks::FromTimePoint(system_clock::time_point(nanoseconds(-1))),
              Ticks::UNIX_EPOCH - 1);
    // 199 nanoseconds are one full tick and 99 left over, so the result is 1 and not the nearer 2.
    EXPECT_EQ(Ticks::FromTimePoint(system_clock::time_point(nanoseconds(199))),
              Ticks::UNIX_EPOCH + 1);
}

TEST(Ticks, ValidityOfFields) {
    EXPECT_TRUE(Ticks::IsValid({2024, 2, 29}));
    EXPECT_FALSE(Ticks::IsValid({2023, 2, 29}));
    EXPECT_FALSE(Ticks::IsValid({1900, 2, 29}));  // century, not divisible by 400
    EXPECT_FALSE(Ticks::IsValid({2024, 4, 31}));
    EXPECT_FALSE(Ticks::IsValid({2024, 13, 1}));
    // Fields left out are zero. This row and the next two each go one past the highest value
    // allowed: hour 24, second 60 (so no leap seconds), and 10,000,000 ticks, which would be a
    // full second.
    EXPECT_FALSE(Ticks::IsValid({2024, 1, 1, 24}));
    EXPECT_FALSE(Ticks::IsValid({2024, 1, 1, 0, 0, 60}));
    EXPECT_FALSE(Ticks::IsValid({2024, 1, 1, 0, 0, 0, 10'000'000}));
}

}  // namespace
}  // namespace engine
