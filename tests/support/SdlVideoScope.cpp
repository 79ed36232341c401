// Starts and stops SDL video on the offscreen driver.
#include "tests/support/SdlVideoScope.h"

#include <SDL.h>

namespace engine {

SdlVideoScope::SdlVideoScope() {
    // Over whatever SDL_VIDEODRIVER says: a test must not open a real display's connection.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    _started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!_started) _error = SDL_GetError();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

SdlVideoScope::~SdlVideoScope() {
    if (_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
