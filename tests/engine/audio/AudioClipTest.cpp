// Clip lengths and the WAV writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(AudioClip, LengthIsSamplesOverRate) {
    struct Case {
        size_t samples;
        int rate;
        double seconds;
    };
    // The pairs change samples and rate separately, so a length that ignored the rate would fail.
    // No samples gives 0.
    for (const Case& c : {Case{44100, 44100, 1.0}, Case{22050, 44100, 0.5}, Case{22050, 22050, 1.0},
                          Case{1, 44100, 1.0 / 44100}, Case{0, 44100, 0.0}}) {
        AudioClip clip("c", std::vector<float>(c.samples, 0.1f), c.rate);
        EXPECT_DOUBLE_EQ(clip.Length(), c.seconds) << c.samples << " at " << c.rate;
    }
}

TEST(AudioClip, SilentClipHasTheAskedLength) {
    // 0.25 s at the default 44100 a second is 11025 samples.
    auto clip = AudioClip::Silent("gap", 0.25);
    EXPECT_EQ(clip->Name(), "gap");
    EXPECT_EQ(clip->SampleCount(), 11025u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.25);
    // A negative length gives an empty clip; turned straight into an unsigned count it could ask
    // for a huge one.
    EXPECT_EQ(AudioClip::Silent("none", -1.0)->SampleCount(), 0u);
}

TEST(AudioClip, SaveWavWritesSixteenBitMono) {
    const engine::testing::TempDir dir;
    const std::string path = (dir / "clip.wav").string();
    // The last sample is out of range on purpose.
    AudioClip clip("w", {0.0f, 1.0f, -1.0f, 2.0f}, 22050);
    ASSERT_TRUE(clip.SaveWav(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // A 44-byte header, then four samples of two bytes.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    // WAV numbers are little-endian, so they are put together byte by byte, whatever the order of
    // the machine running the test.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     bytes[at + 3] << 24);
    };
    auto s16 = [&](size_t at) { return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 44u);  // file size less the first 8 bytes
    EXPECT_EQ(s16(22), 1);   // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(s16(34), 16);  // bits a sample
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(s16(44), 0);
    EXPECT_EQ(s16(46), 32767);
    // Full scale is 32767 on both sides, so -1 does not reach -32768 and the wave stays symmetric.
    EXPECT_EQ(s16(48), -32767);
    EXPECT_EQ(s16(50), 32767) << "out-of-range samples are clamped, not wrapped";
}

TEST(AudioClip, SaveWavToAMissingFolderFailsWithALogLine) {
    Debug::Clear();
    AudioClip clip("w", {0.0f});
    // Failure is reported by the return value and the log, not by an exception.
    EXPECT_FALSE(clip.SaveWav("/nonexistent-folder/x.wav"));
    EXPECT_TRUE(Debug::Contains("AUDIO:"));
}

}  // namespace
}  // namespace engine
