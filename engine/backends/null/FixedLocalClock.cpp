// A settable clock with a fixed offset or one daylight-saving span.
#include "engine/backends/null/FixedLocalClock.h"

#include <cassert>

namespace engine {
namespace {
// Real zones lie within UTC-12 and UTC+14; anything near a day would break the local-time lookup.
constexpr int MAX_OFFSET_SECONDS = 18 * 3600;
}  // namespace

FixedLocalClock::FixedLocalClock(int64_t nowUtc, int utcOffsetSeconds)
    : _nowUtc(nowUtc), _standardOffset(utcOffsetSeconds), _daylightOffset(utcOffsetSeconds) {
    assert(utcOffsetSeconds > -MAX_OFFSET_SECONDS && utcOffsetSeconds < MAX_OFFSET_SECONDS &&
           "FixedLocalClock: a UTC offset is given in seconds and stays within 18 hours");
}

int FixedLocalClock::UtcOffsetAt(int64_t utcTicks) const {
    if (!_hasDaylightSaving) {
        return _standardOffset;
    }
    const bool inside = _dstStartUtc <= _dstEndUtc
                            ? (utcTicks >= _dstStartUtc && utcTicks < _dstEndUtc)
                            : (utcTicks >= _dstStartUtc || utcTicks < _dstEndUtc);
    return inside ? _daylightOffset : _standardOffset;
}

void FixedLocalClock::SetNowLocal(const CivilDateTime& local) {
    _nowUtc = FromLocal(local);
}

void FixedLocalClock::SetUtcOffset(int seconds) {
    assert(seconds > -MAX_OFFSET_SECONDS && seconds < MAX_OFFSET_SECONDS &&
           "FixedLocalClock::SetUtcOffset: a UTC offset is given in seconds and stays within 18 "
           "hours");
    _standardOffset = seconds;
    _daylightOffset = seconds;
    _hasDaylightSaving = false;
}

void FixedLocalClock::SetDaylightSaving(int standardOffsetSeconds, int daylightOffsetSeconds,
                                        int64_t dstStartUtc, int64_t dstEndUtc) {
    assert(
        standardOffsetSeconds > -MAX_OFFSET_SECONDS && standardOffsetSeconds < MAX_OFFSET_SECONDS &&
        daylightOffsetSeconds > -MAX_OFFSET_SECONDS && daylightOffsetSeconds < MAX_OFFSET_SECONDS &&
        "FixedLocalClock::SetDaylightSaving: UTC offsets are seconds within 18 hours");
    assert(dstStartUtc != dstEndUtc &&
           "FixedLocalClock::SetDaylightSaving: an empty daylight span");
    _standardOffset = standardOffsetSeconds;
    _daylightOffset = daylightOffsetSeconds;
    _dstStartUtc = dstStartUtc;
    _dstEndUtc = dstEndUtc;
    _hasDaylightSaving = true;
}

}  // namespace engine
