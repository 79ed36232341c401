// A settable clock with a fixed offset or one daylight-saving span.
#include "engine/backends/null/FixedLocalClock.h"

#include "engine/Check.h"

namespace engine {
namespace {
// Real zones lie within UTC-12 and UTC+14; anything near a day would break the local-time lookup.
constexpr int MAX_OFFSET_SECONDS = 18 * 3600;
}  // namespace

// Both offsets start out equal, and the zone has no daylight saving until SetDaylightSaving is
// called.
FixedLocalClock::FixedLocalClock(int64_t nowUtc, int utcOffsetSeconds)
    : _nowUtc(nowUtc), _standardOffset(utcOffsetSeconds), _daylightOffset(utcOffsetSeconds) {
    UA_CHECK(utcOffsetSeconds > -MAX_OFFSET_SECONDS && utcOffsetSeconds < MAX_OFFSET_SECONDS,
             "give the clock's UTC offset in seconds, within 18 hours");
}

int FixedLocalClock::UtcOffsetAt(int64_t utcTicks) const {
    if (!_hasDaylightSaving) {
        return _standardOffset;
    }
    // The start belongs to the span and the end does not. With start 900 and end 300, the instants
    // 1000 and 200 have daylight time, while 300 and 500 have standard time.
    const bool inside = _dstStartUtc <= _dstEndUtc
                            ? (utcTicks >= _dstStartUtc && utcTicks < _dstEndUtc)
                            : (utcTicks >= _dstStartUtc || utcTicks < _dstEndUtc);
    return inside ? _daylightOffset : _standardOffset;
}

// Stores only the UTC instant, so set the zone first: changing it afterwards shifts the local
// reading.
void FixedLocalClock::SetNowLocal(const CivilDateTime& local) {
    _nowUtc = FromLocal(local);
}

void FixedLocalClock::SetUtcOffset(int seconds) {
    // The limits themselves are excluded: 64799 seconds passes and 64800 does not.
    UA_CHECK(seconds > -MAX_OFFSET_SECONDS && seconds < MAX_OFFSET_SECONDS,
             "give the clock's UTC offset in seconds, within 18 hours");
    _standardOffset = seconds;
    _daylightOffset = seconds;
    // The old span stays stored, but UtcOffsetAt does not read it while this is false.
    _hasDaylightSaving = false;
}

void FixedLocalClock::SetDaylightSaving(int standardOffsetSeconds, int daylightOffsetSeconds,
                                        int64_t dstStartUtc, int64_t dstEndUtc) {
    UA_CHECK(standardOffsetSeconds > -MAX_OFFSET_SECONDS &&
                 standardOffsetSeconds < MAX_OFFSET_SECONDS &&
                 daylightOffsetSeconds > -MAX_OFFSET_SECONDS &&
                 daylightOffsetSeconds < MAX_OFFSET_SECONDS,
             "give the clock's UTC offsets in seconds, within 18 hours");
    // Equal instants would make an empty span, in which daylight time never applies.
    UA_CHECK(dstStartUtc != dstEndUtc,
             "give daylight saving a span that starts and ends at different instants");
    _standardOffset = standardOffsetSeconds;
    _daylightOffset = daylightOffsetSeconds;
    _dstStartUtc = dstStartUtc;
    _dstEndUtc = dstEndUtc;
    _hasDaylightSaving = true;
}

}  // namespace engine
