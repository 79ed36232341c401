// A clock for tests: time stands still until set or advanced, in a zone the test chooses.
#pragma once

#include "engine/platform/LocalClock.h"

namespace engine {

class FixedLocalClock final : public LocalClock {
  public:
    explicit FixedLocalClock(int64_t nowUtc = 0, int utcOffsetSeconds = 0);

    int64_t NowUtc() const override { return _nowUtc; }
    int UtcOffsetAt(int64_t utcTicks) const override;

    void SetNowUtc(int64_t utcTicks) { _nowUtc = utcTicks; }
    void Advance(int64_t ticks) { _nowUtc += ticks; }
    // Sets "now" from a local wall-clock reading in the current zone.
    void SetNowLocal(const CivilDateTime& local);

    // One offset all year round; clears any daylight saving.
    void SetUtcOffset(int seconds);
    // Standard time, with daylight time in force from the UTC instant dstStartUtc up to (not
    // including) dstEndUtc; a start after the end describes a southern-hemisphere year, where
    // daylight time runs outside that span.
    void SetDaylightSaving(int standardOffsetSeconds, int daylightOffsetSeconds,
                           int64_t dstStartUtc, int64_t dstEndUtc);

  private:
    int64_t _nowUtc;
    int _standardOffset;
    int _daylightOffset;
    bool _hasDaylightSaving = false;
    int64_t _dstStartUtc = 0;
    int64_t _dstEndUtc = 0;
};

}  // namespace engine
