// The game's sounds as the scene holds them, read from the cache or made on a thread of their own.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "content/sounds/SoundRecipes.h"

namespace content {

struct GameSounds {
    std::map<std::string, ClipPtr> named;
    std::vector<ClipPtr> environmentTunes;
    // What was wrong with the cache: the thread that takes the sounds logs it, as the log is the
    // main thread's.
    std::vector<std::string> warnings;

    // Reads the sounds from the cache in `cacheFolder` when it holds this build's, and otherwise
    // makes them (saving them there for the next start). With no folder they are made and kept
    // nowhere. The work runs on a thread of its own, so a window opens meanwhile.
    static std::shared_future<GameSounds> Prepare(std::filesystem::path cacheFolder);
    // The same, done here.
    static GameSounds Make(const std::filesystem::path& cacheFolder);
};

}  // namespace content
