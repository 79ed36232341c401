// The window's frame-time summary: percentiles from its histogram and the frames held to the cap.
#include <gtest/gtest.h>

#include "app/FrameTimes.h"

namespace app {
namespace {

TEST(FrameTimesTest, PercentilesComeFromTheBinsAndLongFramesLandInTheLast) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.5), 0.0);
    // 98 frames of 5.1 ms, one of 12.3 ms and one of half a second, the cap held once.
    for (int i = 0; i < 98; ++i) times.Add(0.0051, false);
    times.Add(0.0123, false);
    times.Add(0.5, true);
    EXPECT_EQ(times.Count(), 100);
    EXPECT_EQ(times.Capped(), 1);
    EXPECT_NEAR(times.Percentile(0.5), 0.00525, 1e-9);
    EXPECT_NEAR(times.Percentile(0.99), 0.0125, 1e-9);
    EXPECT_NEAR(times.Percentile(1.0), 0.1, 1e-9);
    EXPECT_DOUBLE_EQ(times.Longest(), 0.5);
    EXPECT_EQ(times.Describe(),
              "100 frames: 5.25 ms median, 12.50 ms p99, 500.0 ms longest; 1 held to the cap");
}

}  // namespace
}  // namespace app
