// The offline mixdown sums plays in time, loops, joins plays already under way, and limits.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/MasterBus.h"
#include "engine/audio/Mixdown.h"

namespace engine {
namespace {

// Builds mixes out of constant-valued clips, so the level at any moment is simply the sum of value
// times gain over the plays sounding then. Constant makes the clips, Mixdown collects and renders
// them, and At turns a stored sample back into a fraction of full scale to compare with that sum.
std::shared_ptr<const AudioClip> Constant(float value, double seconds) {
    const auto n = static_cast<size_t>(seconds * AudioClip::DEFAULT_SAMPLE_RATE);
    return std::make_shared<const AudioClip>("constant", std::vector<float>(n, value));
}

float At(const Mixdown::Result& r, double seconds) {
    const auto i = static_cast<size_t>(seconds * AudioClip::DEFAULT_SAMPLE_RATE);
    return static_cast<float>(r.samples.at(i)) / MasterBus::FULL_SCALE;
}

TEST(Mixdown, PlaysSumWhereTheyOverlap) {
    Mixdown mix;
    mix.Add(Constant(0.4f, 0.5), 0.0, 1.0f);
    mix.Add(Constant(0.4f, 0.5), 0.25, 0.5f);
    mix.Add(Constant(0.2f, 0.1), -0.05, 1.0f);       // under way: 0.05 s left
    mix.Add(Constant(0.1f, 0.2), -0.3, 1.0f, true);  // a loop joined mid-pass
    const Mixdown::Result r = mix.Render(1.0);
    ASSERT_EQ(r.samples.size(), 44100u);
    EXPECT_NEAR(At(r, 0.01), 0.4f + 0.2f + 0.1f, 0.002f);
    EXPECT_NEAR(At(r, 0.1), 0.4f + 0.1f, 0.002f);
    // At 0.3 s the first clip gives 0.4, the second 0.4 times its gain of 0.5, and the loop 0.1.
    EXPECT_NEAR(At(r, 0.3), 0.4f + 0.2f + 0.1f, 0.003f);
    EXPECT_NEAR(At(r, 0.6), 0.2f + 0.1f, 0.002f);
    EXPECT_NEAR(At(r, 0.9), 0.1f, 0.002f) << "the loop runs to the end";
    EXPECT_EQ(r.lowestLimiterGain, 1.0f);
}

TEST(Mixdown, APileUpPastFullScaleIsLimitedNotClipped) {
    Mixdown mix;
    // Four clips of 0.5 sum to 2.0, so even coming down to full scale takes a gain of 0.5.
    for (int i = 0; i < 4; ++i) mix.Add(Constant(0.5f, 0.3), 0.0, 1.0f);
    const Mixdown::Result r = mix.Render(0.5);
    EXPECT_EQ(r.fullScaleSamples, 0u);
    EXPECT_LE(r.peak, MasterBus::CEILING);
    EXPECT_LT(r.lowestLimiterGain, 0.5f);
}

}  // namespace
}  // namespace engine
