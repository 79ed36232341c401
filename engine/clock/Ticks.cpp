// Conversions between tick counts, calendar dates and the standard clocks.
#include "engine/clock/Ticks.h"

#include "engine/Check.h"

namespace engine {
namespace {

// Converts between 64-bit tick counts, calendar fields, system_clock instants and Unix seconds,
// keeping no state. Calendar conversions work in two parts, a day number and a time of day:
// FromCivil checks its fields with IsValid and adds the time to DaysFromCivil, while ToCivil
// splits off the days and hands them to CivilFromDays. FloorDiv rounds quotients down instead of
// towards zero, so instants before year 1 or before 1970 still leave a remainder that is not
// negative.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Days from 0001-01-01 to 1970-01-01; the civil algorithms below count from 1970.
constexpr int64_t DAYS_TO_UNIX_EPOCH = 719'162;

}  // namespace

bool Ticks::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Ticks::DaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    UA_CHECK(month >= 1 && month <= 12, "ask for the days of a month from 1 to 12");
    if (month == 2 && IsLeapYear(year)) {
        return 29;
    }
    return DAYS[month - 1];
}

bool Ticks::IsValid(const CivilDateTime& c) {
    // The month goes first because DaysInMonth checks it with UA_CHECK, and a bad month must give
    // false here.
    if (c.month < 1 || c.month > 12) {
        return false;
    }
    if (c.day < 1 || c.day > DaysInMonth(c.year, c.month)) {
        return false;
    }
    if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59) {
        return false;
    }
    if (c.second < 0 || c.second > 59) {
        return false;
    }
    return c.fraction >= 0 && c.fraction < PER_SECOND;
}

// The era arithmetic counts 400-year cycles from 0000-03-01 so that the leap day falls at the
// end of each counted year; this keeps it exact for any year, negative ones included.
int64_t Ticks::DaysFromCivil(int year, int month, int day) {
    // January and February count as the end of the previous year, so 2000-02-29 has y = 1999.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;  // March is 0
    // (153 * mp + 2) / 5 is the number of days before month mp: 0, 31, 61, 92 for March to June.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and doe 135'080, so 584'388 + 135'080 - 719'468 gives 0.
    const int64_t daysSince1970 = era * 146'097 + doe - 719'468;
    return daysSince1970 + DAYS_TO_UNIX_EPOCH;
}

void Ticks::CivilFromDays(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days - DAYS_TO_UNIX_EPOCH + 719'468;
    const int64_t era = FloorDiv(z, 146'097);
    const int64_t doe = z - era * 146'097;
    // Taking out the leap days first makes the division by 365 land on the right year. The last
    // term keeps the cycle's final day, doe 146'096, in year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: doy 30 gives 0 (March) and doy 31 gives 1 (April).
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t Ticks::FromCivil(const CivilDateTime& c) {
    UA_CHECK(IsValid(c), "pass a real date and time (Ticks::IsValid) to FromCivil");
    return DaysFromCivil(c.year, c.month, c.day) * PER_DAY + c.hour * PER_HOUR +
           c.minute * PER_MINUTE + c.second * PER_SECOND + c.fraction;
}

CivilDateTime Ticks::ToCivil(int64_t ticks) {
    // Tick -1 gives day -1 and a rest of PER_DAY - 1, which reads as 0000-12-31 23:59:59.9999999.
    const int64_t days = FloorDiv(ticks, PER_DAY);
    int64_t rest = ticks - days * PER_DAY;
    CivilDateTime c;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / PER_HOUR);
    rest %= PER_HOUR;
    c.minute = static_cast<int>(rest / PER_MINUTE);
    rest %= PER_MINUTE;
    c.second = static_cast<int>(rest / PER_SECOND);
    c.fraction = static_cast<int>(rest % PER_SECOND);
    return c;
}

int64_t Ticks::FromTimePoint(std::chrono::system_clock::time_point instant) {
    using TickDuration = std::chrono::duration<int64_t, std::ratio<1, PER_SECOND>>;
    // Rounds down, so an instant 50 ns before 1970 is one tick before UNIX_EPOCH, not UNIX_EPOCH
    // itself.
    const auto sinceUnix = std::chrono::floor<TickDuration>(instant.time_since_epoch());
    return UNIX_EPOCH + sinceUnix.count();
}

std::chrono::system_clock::time_point Ticks::ToTimePoint(int64_t ticks) {
    using TickDuration = std::chrono::duration<int64_t, std::ratio<1, PER_SECOND>>;
    using std::chrono::system_clock;
    const TickDuration sinceUnix(ticks - UNIX_EPOCH);
    UA_CHECK(sinceUnix >= std::chrono::floor<TickDuration>(system_clock::duration::min()) &&
                 sinceUnix <= std::chrono::floor<TickDuration>(system_clock::duration::max()),
             "convert only instants that system_clock can hold");
    return std::chrono::system_clock::time_point(
        std::chrono::floor<std::chrono::system_clock::duration>(sinceUnix));
}

int64_t Ticks::ToUnixSeconds(int64_t ticks) {
    // One tick before 1970 gives -1, where plain division would give 0.
    return FloorDiv(ticks - UNIX_EPOCH, PER_SECOND);
}

int64_t Ticks::FromUnixSeconds(int64_t seconds) {
    return UNIX_EPOCH + seconds * PER_SECOND;
}

}  // namespace engine
