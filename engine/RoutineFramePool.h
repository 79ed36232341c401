// Memory for routines' coroutine frames, kept for the next routine instead of given back.
#pragma once

#include <cstddef>

namespace engine {

// A frame of up to MAX_POOLED_BYTES comes from a free list of its size class (multiples of
// SIZE_STEP); larger ones go to the heap as before. Routines start and end all through play
// (a sound, a camera shake, a limit timer), and the frames of a few dozen coroutine bodies are
// all the sizes there are, so after the first of each the pool hands back what the last one
// left. Free lists are per thread; memory freed on another thread joins that thread's lists.
class RoutineFramePool {
  public:
    static constexpr std::size_t SIZE_STEP = 64;
    static constexpr std::size_t MAX_POOLED_BYTES = 4096;

    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;

    // Fills the calling thread's lists ahead of play, so that a routine whose body first runs
    // late in a run (a camera shake, a thrown wreck), or more of one size at once than ever
    // before, finds its frame waiting: PREFILL_BYTES of free blocks a class, at least
    // MIN_PREFILL_BLOCKS and at most MAX_PREFILL_BLOCKS of them (half a megabyte in all). Lists
    // already that full are left alone, so a scene that loads again adds nothing.
    static constexpr std::size_t PREFILL_BYTES = 8192;
    static constexpr std::size_t MIN_PREFILL_BLOCKS = 2;
    static constexpr std::size_t MAX_PREFILL_BLOCKS = 64;
    static void Prefill();

    // Blocks held for reuse on the calling thread, for tests.
    static std::size_t FreeBlocks();
};

}  // namespace engine
