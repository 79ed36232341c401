// The master bus gives a lone sound back at its own level and holds a pile-up under the ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/MasterBus.h"

namespace engine {
namespace {

constexpr int RATE = 44100;

// A sine as the mixer would hold it: `level` of full scale after the bus's makeup, so a level
// above 1 stands for channels that summed past full scale inside the headroom.
std::vector<int16_t> MixedSine(float level, double seconds, int channels = 1) {
    const auto frames = static_cast<size_t>(seconds * RATE);
    std::vector<int16_t> out;
    for (size_t f = 0; f < frames; ++f) {
        const double s = std::sin(2.0 * M_PI * 220.0 * static_cast<double>(f) / RATE);
        const auto v = static_cast<int16_t>(
            std::lround(s * level * MasterBus::HEADROOM * (MasterBus::FULL_SCALE - 1)));
        for (int c = 0; c < channels; ++c) out.push_back(v);
    }
    return out;
}

float Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(int{s[i]}));
    return static_cast<float>(peak) / MasterBus::FULL_SCALE;
}

TEST(MasterBus, ASoundUnderTheCeilingComesOutAtTheLevelItWasMadeAt) {
    for (float level : {0.05f, 0.4f, 0.85f}) {
        std::vector<int16_t> s = MixedSine(level, 0.2);
        MasterBus bus(RATE);
        bus.Process(s.data(), s.size(), 1);
        EXPECT_NEAR(Peak(s), level, 2.0f / MasterBus::FULL_SCALE) << level;
        EXPECT_EQ(bus.LowestGain(), 1.0f) << level << ": the limiter stayed out of it";
    }
    // A clip sample goes in at the headroom and the bus's makeup restores it.
    EXPECT_EQ(MasterBus::ToMixerSample(1.0f), 16384);
    EXPECT_EQ(MasterBus::ToMixerSample(-2.0f), -16384) << "out of range is clamped";
    EXPECT_EQ(MasterBus::VolumeSteps(1.0f / 7), 18);
}

TEST(MasterBus, APileUpIsHeldUnderTheCeilingAndTheGainComesBack) {
    // Channels summed to 1.9 times full scale, then a quiet tone after the release.
    std::vector<int16_t> s = MixedSine(1.9f, 0.3);
    const size_t loudEnd = s.size();
    const std::vector<int16_t> quiet = MixedSine(0.3f, 1.5);
    s.insert(s.end(), quiet.begin(), quiet.end());

    MasterBus bus(RATE);
    bus.Process(s.data(), s.size(), 1);
    EXPECT_LE(Peak(s, 0, loudEnd), MasterBus::CEILING);
    EXPECT_GT(Peak(s, 0, loudEnd), MasterBus::CEILING - 0.01f)
        << "turned down to the ceiling, no further";
    EXPECT_NEAR(bus.LowestGain(), MasterBus::CEILING / 1.9f, 0.01f);
    const size_t settled = loudEnd + static_cast<size_t>(6 * MasterBus::RELEASE_SECONDS * RATE);
    EXPECT_NEAR(Peak(s, settled), 0.3f, 0.01f) << "back at full gain once the pile-up is over";
}

TEST(MasterBus, BothSidesOfAFrameShareOneGain) {
    std::vector<int16_t> s = MixedSine(1.5f, 0.1, 2);
    for (size_t i = 1; i < s.size(); i += 2)
        s[i] = static_cast<int16_t>(s[i] / 4);  // right quieter
    MasterBus bus(RATE);
    bus.Process(s.data(), s.size() / 2, 2);
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        ASSERT_NEAR(s[i] / 4, s[i + 1], 2) << "frame " << i / 2 << ": the image does not move";
    }
}

}  // namespace
}  // namespace engine
