// The game scene "Main": the objects it starts with, built in the order the game needs them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "content/ProductConfig.h"
#include "engine/Engine.h"

namespace content {

inline constexpr const char* MAIN_SCENE = "Main";

// A change to the scene once it is built and before it wakes (tests break one part with it).
using SceneEdit = std::function<void(engine::World&)>;

// Registers the builder of "Main" with the engine's scene manager. The product settings
// (`configFile`, or assets/config.json when empty), the sounds and the character templates are
// made here, once per program; every load of the scene reuses them, and `edit` follows every
// build. `adsEnabled`, when given, stands over the file's setting (runs that are not about ads).
// With a `soundCacheFolder` the sounds are read from the cache there, or made and saved to it.
// Gives the product settings it read.
ProductConfig RegisterMainScene(engine::Engine& engine,
                                const std::filesystem::path& configFile = {}, SceneEdit edit = {},
                                std::optional<bool> adsEnabled = {},
                                const std::filesystem::path& soundCacheFolder = {});

}  // namespace content
