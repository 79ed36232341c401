// Events that start with one empty handler attached, so raising them never depends on subscribers.
#pragma once

#include "engine/Event.h"

template <class... Args>
engine::Event<Args...> EventWithEmptyHandler() {
    engine::Event<Args...> event;
    event.Add([](Args...) {});
    return event;
}
