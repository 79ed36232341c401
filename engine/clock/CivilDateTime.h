// A calendar date and wall-clock time with no zone attached: what a clock face and a calendar show.
#pragma once

#include <compare>

namespace engine {

struct CivilDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fraction = 0;  // 100-nanosecond units, 0..9999999

    auto operator<=>(const CivilDateTime&) const = default;
};

}  // namespace engine
