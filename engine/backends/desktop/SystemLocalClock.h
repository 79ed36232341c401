// The real clock: the system's time of day and the process's time zone (TZ or /etc/localtime).
#pragma once

#include "engine/platform/LocalClock.h"

namespace engine {

class SystemLocalClock final : public LocalClock {
  public:
    int64_t NowUtc() const override;
    // Asks the C library each time, so a change of TZ followed by tzset() is seen at once.
    int UtcOffsetAt(int64_t utcTicks) const override;
};

}  // namespace engine
