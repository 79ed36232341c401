// Instants as 64-bit counts of 100-nanosecond ticks since 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/clock/CivilDateTime.h"

namespace engine {

// The tick count is the one time unit the clock speaks: a UTC instant and a local wall-clock
// reading are both tick counts; which of the two a number means is the caller's to keep apart.
class Ticks {
  public:
    static constexpr int64_t PER_SECOND = 10'000'000;
    static constexpr int64_t PER_MINUTE = 60 * PER_SECOND;
    static constexpr int64_t PER_HOUR = 60 * PER_MINUTE;
    static constexpr int64_t PER_DAY = 24 * PER_HOUR;
    // 1970-01-01 00:00:00, where system_clock and time_t count from.
    static constexpr int64_t UNIX_EPOCH = 719'162 * PER_DAY;
    // 9999-12-31 23:59:59.9999999, the last instant with a four-digit year.
    static constexpr int64_t MAX_FOUR_DIGIT_YEAR = 3'652'059 * PER_DAY - 1;

    // Fields must form a real date and time (checked); years before 1 and after 9999 are
    // allowed and give negative or very large counts.
    static int64_t FromCivil(const CivilDateTime& civil);
    // Defined for every int64_t; negative counts fall before year 1 (floor division).
    static CivilDateTime ToCivil(int64_t ticks);

    static bool IsValid(const CivilDateTime& civil);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Days since 0001-01-01 of a calendar date (0 for that day), and back.
    static int64_t DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(int64_t days, int& year, int& month, int& day);

    static int64_t FromTimePoint(std::chrono::system_clock::time_point instant);
    // system_clock counts nanoseconds here, so only about 1678..2262 fits (checked).
    static std::chrono::system_clock::time_point ToTimePoint(int64_t ticks);
    // Whole seconds since 1970 rounded towards the past, as time_t counts them.
    static int64_t ToUnixSeconds(int64_t ticks);
    static int64_t FromUnixSeconds(int64_t seconds);
};

}  // namespace engine
