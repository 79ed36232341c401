// The game's view of the local clock: the current engine's LocalClock service.
#pragma once

#include "engine/platform/LocalClock.h"

namespace engine {

class Clock {
  public:
    // The clock the engine was given (the system's in the program, a fixed one in tests).
    static const LocalClock& Local();
};

}  // namespace engine
