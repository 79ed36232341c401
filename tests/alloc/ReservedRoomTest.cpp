// The room kept ahead of play, counted: what steady play relies on to allocate nothing, each part
// on its own, so that a fault names its part rather than a frame of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/RoutineFramePool.h"
#include "engine/backends/null/NullRenderDevice.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

using testsupport::AllocationCount;

TEST(ReservedRoomTest, APrefilledFramePoolServesEverySizeClassFromItsLists) {
    engine::RoutineFramePool::Prefill();
    // As many frames of each class at once as the prefill promises, as routines of one body
    // running side by side would take.
    std::vector<std::pair<void*, size_t>> taken;
    taken.reserve(4096);
    const uint64_t before = AllocationCount();
    for (size_t bytes = engine::RoutineFramePool::SIZE_STEP;
         bytes <= engine::RoutineFramePool::MAX_POOLED_BYTES;
         bytes += engine::RoutineFramePool::SIZE_STEP) {
        const size_t blocks = std::clamp(engine::RoutineFramePool::PREFILL_BYTES / bytes,
                                         engine::RoutineFramePool::MIN_PREFILL_BLOCKS,
                                         engine::RoutineFramePool::MAX_PREFILL_BLOCKS);
        for (size_t i = 0; i < blocks; ++i) {
            taken.emplace_back(engine::RoutineFramePool::Allocate(bytes - 1), bytes - 1);
        }
    }
    EXPECT_EQ(AllocationCount(), before);
    for (const auto& [frame, size] : taken) engine::RoutineFramePool::Free(frame, size);
    // Full lists are left alone: a scene loaded again adds nothing.
    const uint64_t returned = AllocationCount();
    engine::RoutineFramePool::Prefill();
    EXPECT_EQ(AllocationCount(), returned);
}

TEST(ReservedRoomTest, AReservedGridTakesNewCellsWithoutTheHeap) {
    engine::BroadPhaseGrid grid(16.0f);
    grid.Reserve(300);
    const uint64_t before = AllocationCount();
    // The street moving on: a block of new cells filled, then left for the next ones.
    size_t most = 0;
    for (int32_t step = 0; step < 10; ++step) {
        const engine::BroadPhaseGrid::CellRange range{step * 30, 0, step * 30 + 29, 9};
        for (uint32_t id = 0; id < 20; ++id) grid.Insert(id, range);
        most = std::max(most, grid.OccupiedCellCount());
        for (uint32_t id = 0; id < 20; ++id) grid.Remove(id, range);
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(most, 300u);
    EXPECT_EQ(grid.OccupiedCellCount(), 0u);
}

TEST(ReservedRoomTest, TheKeptFrameCopiesLongTextsIntoItsOwnRoom) {
    engine::NullRenderDevice device;
    engine::RenderFrame frame;
    // Quads and texts trade places between frames, as screens open and close.
    auto build = [&frame](bool textFirst) {
        frame.Clear();
        frame.cameras.resize(2);
        frame.instances.resize(40);
        for (int i = 0; i < 30; ++i) {
            if ((i % 2 == 0) == textFirst) {
                frame.ui.AddText("A LABEL LONGER THAN A SHORT STRING " + std::to_string(i),
                                 {0, 0, 100, 20}, 24.0f, glm::vec4(1.0f));
            } else {
                frame.ui.AddQuad({0, 0, 10, 10}, glm::vec4(1.0f));
            }
        }
    };
    build(true);
    device.Render(frame);
    build(false);
    device.Render(frame);
    uint64_t made = 0;
    for (const bool textFirst : {true, false}) {
        build(textFirst);
        const uint64_t before = AllocationCount();
        device.Render(frame);
        made += AllocationCount() - before;
    }
    EXPECT_EQ(made, 0u);
    const engine::RenderFrame& kept = device.LastFrame();
    ASSERT_EQ(kept.ui.items.size(), frame.ui.items.size());
    EXPECT_EQ(std::get<engine::UiText>(kept.ui.items[1]).text,
              "A LABEL LONGER THAN A SHORT STRING 1");
    EXPECT_TRUE(std::holds_alternative<engine::UiQuad>(kept.ui.items[0]));
    EXPECT_EQ(kept.instances.size(), 40u);
}

TEST(ReservedRoomTest, LinesNotKeptCostNoHeapAndKeptOnesReadAsFormatted) {
    const bool kept = engine::Debug::Keeps();
    engine::Debug::KeepAtMost(0);
    const uint64_t before = AllocationCount();
    engine::Debug::LogFormat("streetMode = {} at a corner logged all through play", "STREET_UP");
    engine::Debug::Log("a plain line of the same length, logged all through play");
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_FALSE(engine::Debug::Contains("streetMode"));

    engine::Debug::KeepAtMost(engine::Debug::MAX_LINES);
    engine::Debug::LogFormat("playerX = {}", 2.5f);
    EXPECT_EQ(engine::Debug::Lines().back().text, "playerX = 2.5");
    engine::Debug::KeepAtMost(kept ? engine::Debug::MAX_LINES : 0);
}

}  // namespace
