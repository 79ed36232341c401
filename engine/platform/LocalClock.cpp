// Conversions between UTC instants and local wall-clock readings, shared by every clock.
#include "engine/platform/LocalClock.h"

#include <algorithm>

#include "engine/clock/Ticks.h"

namespace engine {

int64_t LocalClock::NowLocalTicks() const {
    return ToLocalTicks(NowUtc());
}

CivilDateTime LocalClock::NowLocal() const {
    return ToLocal(NowUtc());
}

int64_t LocalClock::ToLocalTicks(int64_t utcTicks) const {
    return utcTicks + static_cast<int64_t>(UtcOffsetAt(utcTicks)) * Ticks::PER_SECOND;
}

CivilDateTime LocalClock::ToLocal(int64_t utcTicks) const {
    return Ticks::ToCivil(ToLocalTicks(utcTicks));
}

// Offsets stay well under a day and zones change them at most once in a couple of days, so
// the offsets a day either side are the only candidates; a candidate fits when the instant it
// names really has that offset.
int LocalClock::UtcOffsetAtLocal(int64_t localTicks) const {
    const int before = UtcOffsetAt(localTicks - Ticks::PER_DAY);
    const int after = UtcOffsetAt(localTicks + Ticks::PER_DAY);
    auto fits = [&](int offset) {
        return UtcOffsetAt(localTicks - static_cast<int64_t>(offset) * Ticks::PER_SECOND) == offset;
    };
    const bool beforeFits = fits(before);
    const bool afterFits = fits(after);
    if (beforeFits && afterFits) {
        return std::min(before, after);
    }
    if (beforeFits) {
        return before;
    }
    if (afterFits) {
        return after;
    }
    if (before != after) {
        return std::min(before, after);
    }
    // Two changes within a day of each other; settle on whatever the guessed instant reports.
    return UtcOffsetAt(localTicks - static_cast<int64_t>(before) * Ticks::PER_SECOND);
}

int64_t LocalClock::LocalTicksToUtc(int64_t localTicks) const {
    return localTicks - static_cast<int64_t>(UtcOffsetAtLocal(localTicks)) * Ticks::PER_SECOND;
}

int64_t LocalClock::FromLocal(const CivilDateTime& local) const {
    return LocalTicksToUtc(Ticks::FromCivil(local));
}

}  // namespace engine
