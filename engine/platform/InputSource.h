// A producer of input events asked at the start of each frame (a window, a script, a bot).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvents.h"

namespace engine {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events that belong to frame `frame` (the engine's frame count, 1 for the
    // first frame), in the order they happened.
    virtual void Poll(std::uint64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
