// The routine frames' free lists: one singly linked list a size class, threaded through the
// blocks themselves.
#include "engine/RoutineFramePool.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t CLASS_COUNT =
    RoutineFramePool::MAX_POOLED_BYTES / RoutineFramePool::SIZE_STEP;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so it outlives every destructor of its thread: a routine freed late in a thread's
// exit still finds its lists, closed by then.
struct Lists {
    std::array<FreeBlock*, CLASS_COUNT> heads;
    std::array<std::size_t, CLASS_COUNT> lengths;
    std::size_t blocks;
    bool closed;
};
thread_local Lists t_lists{};

// A thread that ends gives its blocks back, so nothing is left for a leak check to find; what
// is freed after that goes straight back to the heap.
struct Drain {
    Drain() = default;
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    ~Drain() {
        t_lists.closed = true;
        for (FreeBlock*& head : t_lists.heads) {
            while (head != nullptr) ::operator delete(std::exchange(head, head->next));
        }
        t_lists.lengths = {};
        t_lists.blocks = 0;
    }
};
thread_local Drain t_drain;

// Sizes 1..64 are class 0, 65..128 class 1, and so on.
std::size_t ClassOf(std::size_t size) {
    return (size - 1) / RoutineFramePool::SIZE_STEP;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    if (size == 0 || size > MAX_POOLED_BYTES) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = t_lists.heads[c]) {
        t_lists.heads[c] = block->next;
        --t_lists.lengths[c];
        --t_lists.blocks;
        return block;
    }
    return ::operator new((c + 1) * SIZE_STEP);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) return;
    if (size == 0 || size > MAX_POOLED_BYTES || t_lists.closed) {
        ::operator delete(frame);
        return;
    }
    (void)&t_drain;  // the first block held on a thread sets up its drain
    auto* block = static_cast<FreeBlock*>(frame);
    const std::size_t c = ClassOf(size);
    block->next = t_lists.heads[c];
    t_lists.heads[c] = block;
    ++t_lists.lengths[c];
    ++t_lists.blocks;
}

void RoutineFramePool::Prefill() {
    if (t_lists.closed) return;
    for (std::size_t c = 0; c < CLASS_COUNT; ++c) {
        const std::size_t bytes = (c + 1) * SIZE_STEP;
        const std::size_t want =
            std::clamp(PREFILL_BYTES / bytes, MIN_PREFILL_BLOCKS, MAX_PREFILL_BLOCKS);
        while (t_lists.lengths[c] < want) Free(::operator new(bytes), bytes);
    }
}

std::size_t RoutineFramePool::FreeBlocks() {
    return t_lists.blocks;
}

}  // namespace engine
