// Turns SDL events into the engine's input events: one pointer, keys, back, pause, quit and window
// changes.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/InputEvents.h"

union SDL_Event;

namespace engine {

class InputTranslator {
  public:
    // windowSize and drawableSize convert mouse positions (window units) to screen pixels.
    void Translate(const SDL_Event& event, const glm::ivec2& windowSize,
                   const glm::ivec2& drawableSize, std::vector<InputEvent>& out);
    // Closes the gamepads it opened.
    void Reset();

  private:
    // The finger that drives the pointer; other fingers are ignored until it lifts.
    std::int64_t _finger = -1;
    bool _fingerDown = false;
    bool _minimized = false;
    std::vector<std::int32_t> _gamepads;  // SDL instance ids of the opened controllers
};

}  // namespace engine
