// The routine frames' pool: a freed frame serves the next one of its size class.
#include <gtest/gtest.h>

#include "engine/RoutineFramePool.h"

namespace engine {
namespace {

TEST(RoutineFramePoolTest, AFreedFrameServesTheNextOfItsSizeClass) {
    struct Case {
        size_t first, second;
        bool shared;
    };
    for (const Case& c : {Case{100, 70, true}, Case{64, 1, true}, Case{64, 65, false},
                          Case{RoutineFramePool::MAX_POOLED_BYTES, 4033, true},
                          Case{RoutineFramePool::MAX_POOLED_BYTES + 1,
                               RoutineFramePool::MAX_POOLED_BYTES + 1, false}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        void* a = RoutineFramePool::Allocate(c.first);
        ASSERT_NE(a, nullptr);
        const size_t heldBefore = RoutineFramePool::FreeBlocks();
        static_cast<char*>(a)[c.first - 1] = 1;  // the whole size is usable
        RoutineFramePool::Free(a, c.first);
        const bool pooled = c.first <= RoutineFramePool::MAX_POOLED_BYTES;
        EXPECT_EQ(RoutineFramePool::FreeBlocks(), heldBefore + (pooled ? 1 : 0));
        void* b = RoutineFramePool::Allocate(c.second);
        // Only a pooled block is known to come back; the heap may hand back the same address.
        if (c.shared) {
            EXPECT_EQ(b, a);
        } else if (pooled) {
            EXPECT_NE(b, a);
        }
        RoutineFramePool::Free(b, c.second);
    }
}

}  // namespace
}  // namespace engine
