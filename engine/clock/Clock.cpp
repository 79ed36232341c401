// The current engine's local clock.
#include "engine/clock/Clock.h"

#include "engine/Check.h"
#include "engine/Engine.h"

namespace engine {

const LocalClock& Clock::Local() {
    const LocalClock* clock = Engine::Current().Service<LocalClock>();
    UA_CHECK(clock, "provide a LocalClock to the engine before the game asks for the time");
    return *clock;
}

}  // namespace engine
