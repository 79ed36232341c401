// Plays the real game headless and counts the heap allocations of each frame of steady play.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

struct SteadyPlayOptions {
    uint64_t seed = 1;
    int frames = 3600;
    // The bot plays; otherwise a script starts each run and taps at a steady beat.
    bool autoplay = true;
    // Frames of a run before its frames count: the first frames of a run fill buffers that the
    // rest reuse.
    int settleFrames = 120;
    // Frames of the session before any frame counts: the first street lends every pooled object
    // once (houses, zombies, vehicles, wrecks) and its scratch lists reach their size.
    int warmupFrames = 0;
    // A run's frames count only once it has turned its first corner: the streets of the other
    // axis have pools of their own (houses, zombies, wrecks), first lent at that turn.
    bool fromSecondStreet = false;
};

struct AllocatingFrame {
    int frame;
    uint64_t allocations;
};

// Frames outside steady play and what they made.
struct Unsteady {
    int frames = 0;
    uint64_t allocations = 0;
    int allocatingFrames = 0;
};

struct SteadyPlayCount {
    // Frames counted: Playing throughout, past the settling and warm-up, no object made.
    int playingFrames = 0;
    uint64_t allocations = 0;  // made in those frames
    std::vector<AllocatingFrame> allocatingFrames;
    int runs = 0;                   // runs begun
    uint64_t startAllocations = 0;  // made before the first frame: proof that counting works
    // What the Playing frames of the warm-up made, past each run's settling, and in how many.
    uint64_t warmupAllocations = 0;
    int warmupAllocatingFrames = 0;
    int warmupPlayingFrames = 0;
    // A run's first settleFrames of play (its first frame included), and every frame not in play:
    // the title, the game-over card, the interstitial and each restart's new scene.
    Unsteady settling;
    Unsteady other;
    // Frames of play past the settling in which a stock ran dry and one more object was made:
    // the pools grow to the most that play needs at once, and making an object allocates.
    Unsteady growth;
};

// Needs AllocationCounter.cpp linked into the program.
SteadyPlayCount CountSteadyPlayAllocations(const SteadyPlayOptions& options);

}  // namespace testsupport
