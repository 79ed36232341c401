// The SDL_mixer device on the dummy driver: samples flow, mute silences them, drivers fall back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/audio/Synth.h"
#include "engine/backends/desktop/SdlMixerAudioDevice.h"

namespace engine {
namespace {

using Output = SdlMixerAudioDevice::Output;

// Checks the device by listening to its output: sine clips of known peak go in through Play or
// PlayOneShot, and the tests read the mix statistics back. WaitBuffers lets the mixer advance and
// PeakHeard measures the loudest sample, so expected levels can be worked out from the clip peak
// and the volumes. DriverEnvironment chooses the SDL driver and has to exist before the device is
// constructed. The fallback tests name drivers that do not exist and check which output the device
// settles on.
std::shared_ptr<const AudioClip> SineClip(const char* name, double seconds, float hz = 440.0f) {
    Tone tone;
    tone.wave = Waveform::Sine;
    tone.hz = hz;
    tone.held = static_cast<float>(seconds);
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f, 1};
    // Expected peaks below start from this 0.8; a source volume of 0.5, for example, should be
    // heard as 0.4.
    tone.volume = 0.8f;
    Synth synth;
    return std::make_shared<const AudioClip>(name, synth.RenderTone(tone));
}

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class DriverEnvironment {
  public:
    // Instances may nest: each restores the value it found, so they have to be destroyed in
    // reverse order, as scopes do.
    explicit DriverEnvironment(const char* driver) {
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverEnvironment() {
        if (_old) {
            setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    // Empty means the variable was not set at all, which the destructor restores with unsetenv
    // rather than an empty value.
    std::optional<std::string> _old;
};

// Counts only lines that begin with the prefix. Lines logged earlier count too, so the tests using
// this clear the log first.
int CountAudioLines() {
    return static_cast<int>(
        std::count_if(Debug::Lines().begin(), Debug::Lines().end(),
                      [](const LogLine& l) { return l.text.rfind("AUDIO:", 0) == 0; }));
}

// Waits for the mixer to finish `buffers` more buffers (the dummy driver mixes in real time).
void WaitBuffers(const SdlMixerAudioDevice& device, uint64_t buffers) {
    const uint64_t target = device.GetMixStats().buffers + buffers;
    // Three seconds bounds the wait, so a stalled mixer fails the test instead of hanging it.
    const Uint64 deadline = SDL_GetTicks64() + 3000;
    while (device.GetMixStats().buffers < target && SDL_GetTicks64() < deadline) SDL_Delay(2);
    // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
    ASSERT_GE(device.GetMixStats().buffers, target) << "the mixer stopped mixing";
}

// The loudest sample heard over a few buffers mixed after now. The first buffers are skipped:
// one may have been mixed before the last call took effect.
float PeakHeard(SdlMixerAudioDevice& device) {
    WaitBuffers(device, 2);
    // Reset after the skipped buffers, or a louder sound from before the call under test would
    // still be the peak.
    device.ResetMixPeak();
    // Three buffers last about 70 ms, some 30 cycles at 440 Hz, so a crest is sure to be among
    // them.
    WaitBuffers(device, 3);
    return device.GetMixStats().peakSinceReset;
}

class SdlMixerAudioDeviceTest : public ::testing::Test {
  protected:
    // Declared before the device because members are constructed in this order: the variable must
    // be set when the device opens.
    DriverEnvironment driver{"dummy"};
    SdlMixerAudioDevice device;
    std::shared_ptr<const AudioClip> tone = SineClip("tone", 1.0);
};

TEST_F(SdlMixerAudioDeviceTest, PlayingAClipSendsSamplesAndMuteSilencesThem) {
    ASSERT_EQ(device.GetOutput(), Output::Device);
    EXPECT_EQ(device.DriverName(), "dummy");
    const AudioSourceId source = device.CreateSource();
    EXPECT_EQ(PeakHeard(device), 0.0f) << "nothing plays yet";

    device.Play(source, tone, true, 1.0f);
    EXPECT_TRUE(device.IsPlaying(source));
    EXPECT_NEAR(PeakHeard(device), 0.8f, 0.02f);
    // A steady sine of peak 0.8 has an RMS near 0.57, so this shows a continuous wave rather than
    // a stray spike.
    EXPECT_GT(device.GetMixStats().lastRms, 0.2f);

    device.SetMute(source, true);
    EXPECT_EQ(PeakHeard(device), 0.0f);
    EXPECT_TRUE(device.IsPlaying(source)) << "muted is not stopped";
    const uint64_t before = device.MainFramesPlayed(source);
    WaitBuffers(device, 2);
    EXPECT_GT(device.MainFramesPlayed(source), before) << "a muted clip runs on";

    device.SetMute(source, false);
    EXPECT_NEAR(PeakHeard(device), 0.8f, 0.02f);

    device.SetVolume(source, 0.5f);
    EXPECT_NEAR(PeakHeard(device), 0.4f, 0.02f);

    device.Stop(source);
    EXPECT_FALSE(device.IsPlaying(source));
    EXPECT_EQ(PeakHeard(device), 0.0f);
}

TEST_F(SdlMixerAudioDeviceTest, PlayRestartsAndOneShotsMixOverTheMainClip) {
    const AudioSourceId source = device.CreateSource();
    device.Play(source, tone, true, 0.5f);
    // About 10000 frames, well past the 4096 checked below, so a Play that merely carried on would
    // fail.
    WaitBuffers(device, 10);
    device.Play(source, tone, true, 0.5f);
    // Not zero, since the mixer may already have taken some buffers of the restarted clip.
    EXPECT_LT(device.MainFramesPlayed(source), 4096u) << "Play starts the clip over";

    // A major third above, the two waves line up every 1/110 s: the peaks add.
    device.PlayOneShot(source, SineClip("long", 2.0, 550.0f), 0.5f);
    // The source volume scales one-shots too: 0.8 * 0.5 for the main clip plus 0.8 * 0.5 * 0.5 for
    // the one-shot gives 0.4 + 0.2.
    EXPECT_NEAR(PeakHeard(device), 0.6f, 0.03f);

    device.Stop(source);
    EXPECT_FALSE(device.IsPlaying(source));
    EXPECT_NEAR(PeakHeard(device), 0.2f, 0.02f) << "Stop leaves the one-shot playing";
    device.SetMute(source, true);
    EXPECT_EQ(PeakHeard(device), 0.0f) << "mute reaches one-shots too";
}

TEST_F(SdlMixerAudioDeviceTest, SoundsSummingPastFullScaleAreLimitedNotClipped) {
    const AudioSourceId source = device.CreateSource();
    device.Play(source, tone, true, 1.0f);
    device.PlayOneShot(source, SineClip("third", 2.0, 550.0f), 1.0f);
    device.PlayOneShot(source, SineClip("fifth", 2.0, 660.0f), 1.0f);
    const float peak = PeakHeard(device);  // three waves of 0.8 that line up now and then
    EXPECT_LE(peak, MasterBus::CEILING + 0.001f);
    // The lower bound catches a limiter that turns the mix down much further than needed.
    EXPECT_GT(peak, MasterBus::CEILING - 0.05f);
    device.Stop(source);
    WaitBuffers(device, 100);  // the one-shots end after two seconds
    EXPECT_EQ(device.GetMixStats().fullScaleSamples, 0u);
    // The three waves can sum to 2.4, and bringing that down to full scale takes a gain of about
    // 0.42.
    EXPECT_LT(device.GetMixStats().lowestLimiterGain, 0.5f);
}

TEST_F(SdlMixerAudioDeviceTest, ClipsThatDoNotLoopEndAndLoopingCanChangeMidClip) {
    const auto shortClip = SineClip("short", 0.1);
    const AudioSourceId once = device.CreateSource();
    device.Play(once, shortClip, false, 1.0f);
    EXPECT_TRUE(device.IsPlaying(once));
    WaitBuffers(device, 12);  // about 0.28 s
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_EQ(PeakHeard(device), 0.0f) << "silent after its end, before any Update";
    device.Update();

    // Looping switched on mid-clip carries it over its end...
    device.Play(once, shortClip, false, 1.0f);
    device.SetLoop(once, true);
    // About 0.35 s, more than three passes of the 0.1 s clip.
    WaitBuffers(device, 15);
    EXPECT_TRUE(device.IsPlaying(once));
    EXPECT_GT(PeakHeard(device), 0.7f);
    // ...and off again, it finishes the pass it is in.
    device.SetLoop(once, false);
    WaitBuffers(device, 8);  // more than one 0.1 s pass
    EXPECT_FALSE(device.IsPlaying(once));
    const uint64_t frames = device.MainFramesPlayed(once);
    EXPECT_EQ(PeakHeard(device), 0.0f);
    // The count runs on across loops instead of wrapping at the clip's 4410 frames, and stays
    // readable after the end.
    EXPECT_GE(frames, 4410u * 3);
}

TEST_F(SdlMixerAudioDeviceTest, PauseHoldsTheSourceAndResumeContinues) {
    const AudioSourceId source = device.CreateSource();
    device.Play(source, tone, true, 1.0f);
    WaitBuffers(device, 2);
    device.Pause(source);
    EXPECT_FALSE(device.IsPlaying(source));
    // Read straight after Pause and compared five buffers later, so Pause must have taken effect
    // by the time it returns.
    const uint64_t held = device.MainFramesPlayed(source);
    EXPECT_EQ(PeakHeard(device), 0.0f);
    EXPECT_EQ(device.MainFramesPlayed(source), held);
    device.Resume(source);
    EXPECT_TRUE(device.IsPlaying(source));
    EXPECT_GT(PeakHeard(device), 0.7f);
    EXPECT_GT(device.MainFramesPlayed(source), held);
}

TEST_F(SdlMixerAudioDeviceTest, MoreOneShotsThanChannelsCutTheOldest) {
    Debug::Clear();
    const AudioSourceId source = device.CreateSource();
    for (int i = 0; i < SdlMixerAudioDevice::MAX_CHANNELS + 40; ++i) {
        device.PlayOneShot(source, tone, 0.01f);
    }
    EXPECT_EQ(device.ChannelCount(), SdlMixerAudioDevice::MAX_CHANNELS);
    EXPECT_EQ(CountAudioLines(), 1) << "the full pool is reported once";
    // Each one-shot peaks at only 0.008, so passing 0.5 takes more than 62 of them sounding
    // together.
    EXPECT_GT(PeakHeard(device), 0.5f);
}

TEST_F(SdlMixerAudioDeviceTest, ClipsOnlyTheCacheHoldsAreFreed) {
    const AudioSourceId source = device.CreateSource();
    // The test keeps no reference to this clip, so after the call only the device can be holding
    // it.
    device.PlayOneShot(source, SineClip("blip", 0.05), 1.0f);
    device.PlayOneShot(source, tone, 1.0f);  // kept alive by the fixture
    EXPECT_EQ(device.CachedClipCount(), 2u);
    WaitBuffers(device, 6);
    // Freeing is expected within these 240 updates, not at the first one.
    for (int i = 0; i < 240; ++i) device.Update();
    EXPECT_EQ(device.CachedClipCount(), 1u);
}

// The device's chunk is the only copy of a sound once it has played: the clip keeps its name and
// length, and playing it again (the chunk is still there) is heard as before.
TEST_F(SdlMixerAudioDeviceTest, APlayedClipIsHeldOnceByTheDevice) {
    const AudioSourceId source = device.CreateSource();
    ASSERT_TRUE(tone->HasSamples());
    device.Play(source, tone, true, 1.0f);
    EXPECT_FALSE(tone->HasSamples());
    EXPECT_EQ(tone->SampleCount(), 44100u);
    EXPECT_DOUBLE_EQ(tone->Length(), 1.0);
    EXPECT_NEAR(PeakHeard(device), 0.8f, 0.02f);
    device.Stop(source);
    // The clip has given up its samples, so this is heard only if the cached chunk outlived Stop.
    device.PlayOneShot(source, tone, 1.0f);
    EXPECT_NEAR(PeakHeard(device), 0.8f, 0.02f);
    EXPECT_EQ(device.CachedClipCount(), 1u);
}

TEST(SdlMixerAudioDeviceFallback, ABogusDriverFallsBackToDummyAndSaysSoOnce) {
    DriverEnvironment driver("nonexistent");
    Debug::Clear();
    SdlMixerAudioDevice device;
    ASSERT_EQ(device.GetOutput(), Output::Fallback);
    EXPECT_EQ(device.DriverName(), "dummy");
    EXPECT_EQ(CountAudioLines(), 1);
    EXPECT_TRUE(Debug::Contains("nonexistent")) << "the log line says what failed";

    const AudioSourceId source = device.CreateSource();
    device.Play(source, SineClip("tone", 1.0), true, 1.0f);
    EXPECT_GT(PeakHeard(device), 0.7f) << "the fallback mixes for real";
    EXPECT_EQ(CountAudioLines(), 1);
}

TEST(SdlMixerAudioDeviceFallback, WithNoDriverAtAllEveryCallSucceedsSilently) {
    DriverEnvironment driver("nonexistent");
    Debug::Clear();
    SdlMixerAudioDevice::Options options;
    // Replaces the default list, which would have led to the dummy driver as in the test above.
    options.fallbackDrivers = {"alsononexistent"};
    SdlMixerAudioDevice device(options);
    ASSERT_EQ(device.GetOutput(), Output::Silent);
    EXPECT_EQ(device.DriverName(), "");
    EXPECT_EQ(CountAudioLines(), 1);
    EXPECT_TRUE(Debug::Contains("running silent"));

    const auto clip = SineClip("tone", 0.5);
    const AudioSourceId a = device.CreateSource();
    const AudioSourceId b = device.CreateSource();
    // Sources still get distinct ids with no output open.
    EXPECT_NE(a, b);
    device.Play(a, clip, true, 1.0f);
    device.PlayOneShot(b, clip, 1.0f);
    device.SetMute(a, true);
    device.SetVolume(a, 0.5f);
    device.SetLoop(a, false);
    device.Pause(a);
    device.Resume(a);
    device.Update();
    EXPECT_FALSE(device.IsPlaying(a)) << "nothing plays";
    device.Stop(a);
    device.DestroySource(b);
    EXPECT_EQ(CountAudioLines(), 1) << "silence is reported once, not per call";
}

TEST(SdlMixerAudioDeviceFallback, AfterAFallbackTheNextDeviceTriesTheNamedDriverAgain) {
    DriverEnvironment driver("dummy");
    {
        DriverEnvironment bogus("nonexistent");
        // Destroyed before `bogus`, which then puts "dummy" back for the second device.
        SdlMixerAudioDevice first;
        EXPECT_EQ(first.GetOutput(), Output::Fallback);
    }
    SdlMixerAudioDevice second;
    // Both devices end up on a working driver; Output tells whether it was the one asked for or a
    // substitute.
    EXPECT_EQ(second.GetOutput(), Output::Device) << "the fallback's override did not linger";
}

}  // namespace
}  // namespace engine
