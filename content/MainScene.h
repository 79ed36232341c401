// The game scene "Main": the objects it starts with, built in the order the game needs them.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <optional>

#include "content/ProductConfig.h"
#include "content/sounds/GameSounds.h"
#include "engine/Engine.h"

namespace content {

inline constexpr const char* MAIN_SCENE = "Main";

// A change to the scene once it is built and before it wakes (tests break one part with it).
using SceneEdit = std::function<void(engine::World&)>;

// Registers the builder of "Main" with the engine's scene manager. The product settings
// (`configFile`, or assets/config.json when empty), the sounds and the character templates are
// made here, once per program; every load of the scene reuses them, and `edit` follows every
// build. `adsEnabled`, when given, stands over the file's setting (runs that are not about ads).
// The scene takes the `sounds` prepared for it (GameSounds::Prepare), or makes them when none are.
// Gives the product settings it read.
ProductConfig RegisterMainScene(engine::Engine& engine,
                                const std::filesystem::path& configFile = {}, SceneEdit edit = {},
                                std::optional<bool> adsEnabled = {},
                                std::shared_future<GameSounds> sounds = {});

}  // namespace content
