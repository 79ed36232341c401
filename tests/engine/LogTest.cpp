// The debug log's memory: how much of it is kept.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

// The program echoes its log to standard error and keeps none of it in memory.
TEST(DebugLog, KeepsAtMostWhatItIsToldAndNothingWhenToldNone) {
    engine::Debug::Clear();
    engine::Debug::KeepAtMost(4);
    for (int i = 0; i < 9; ++i) engine::Debug::Log("line " + std::to_string(i));
    ASSERT_LE(engine::Debug::Lines().size(), 4u);
    EXPECT_EQ(engine::Debug::Lines().back().text, "line 8");
    engine::Debug::KeepAtMost(0);
    EXPECT_TRUE(engine::Debug::Lines().empty());
    engine::Debug::LogWarning("SETTINGS: a warning");
    EXPECT_TRUE(engine::Debug::Lines().empty());
    engine::Debug::KeepAtMost(engine::Debug::MAX_LINES);
    engine::Debug::LogWarning("SETTINGS: a warning");
    EXPECT_TRUE(engine::Debug::Contains("SETTINGS: a warning"));
}

}  // namespace
