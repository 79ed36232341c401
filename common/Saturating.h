// Whole-number sums that stop at the ends of int instead of wrapping round to the other sign.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

inline int SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

inline int SaturatingSubtract(int a, int b) {
    const int64_t difference = int64_t{a} - int64_t{b};
    return static_cast<int>(std::clamp<int64_t>(difference, INT_MIN, INT_MAX));
}
