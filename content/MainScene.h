// The game scene "Main": the objects it starts with, built in the order the game needs them.
#pragma once

#include "engine/Engine.h"

namespace content {

inline constexpr const char* MAIN_SCENE = "Main";

// Registers the builder of "Main" with the engine's scene manager.
void RegisterMainScene(engine::Engine& engine);

}  // namespace content
