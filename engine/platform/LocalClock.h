// The local clock: the current instant and the local time zone's offset from UTC, in ticks.
#pragma once

#include <cstdint>

#include "engine/clock/CivilDateTime.h"

namespace engine {

// Instants are UTC tick counts (engine/clock/Ticks.h); "local ticks" are the same count read
// off a local wall clock, that is UTC ticks plus the zone's offset at that instant.
class LocalClock {
  public:
    virtual ~LocalClock() = default;

    virtual int64_t NowUtc() const = 0;
    // Seconds east of UTC in effect at that instant, daylight saving included.
    virtual int UtcOffsetAt(int64_t utcTicks) const = 0;

    int64_t NowLocalTicks() const;
    CivilDateTime NowLocal() const;

    int64_t ToLocalTicks(int64_t utcTicks) const;
    CivilDateTime ToLocal(int64_t utcTicks) const;

    // A wall-clock reading can name no instant (skipped when the clocks go forward) or two
    // (repeated when they go back). Both resolve to the smaller of the two offsets around the
    // change, which is standard time: a skipped 02:30 becomes 03:30 daylight time, and a
    // repeated 02:30 is taken as the second, standard-time one.
    int UtcOffsetAtLocal(int64_t localTicks) const;
    int64_t LocalTicksToUtc(int64_t localTicks) const;
    int64_t FromLocal(const CivilDateTime& local) const;
};

}  // namespace engine
