// Instants for clock tests, written as UTC dates.
#pragma once

#include <cstdint>

#include "engine/clock/Ticks.h"

namespace engine::testing {

inline constexpr int HOUR = 3600;

inline int64_t Utc(int y, int mo, int d, int h, int mi = 0) {
    return Ticks::FromCivil({y, mo, d, h, mi});
}

}  // namespace engine::testing
