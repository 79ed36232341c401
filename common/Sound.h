// One named sound of the game: its clip and how many plays of it are sounding now.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

// Held by its owner (the sound service, an environment) and passed by reference, so that the
// play count is the owner's: every play of "crash" counts against the same record.
struct Sound {
    std::shared_ptr<const engine::AudioClip> clip;
    int simultaneousPlayCount = 0;
};
