// What every sound device promises about its sources, run against the recording device on
// virtual time and the SDL_mixer one on the dummy driver in real time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/backends/desktop/SdlMixerAudioDevice.h"
#include "engine/backends/null/RecordingAudioDevice.h"

namespace engine {
namespace {

// Long enough that a check made right after a call lands well inside it on the real device, short
// enough that waiting it out keeps the suite quick.
constexpr double CLIP_SECONDS = 0.25;
// Comfortably past the end of a clip, with the mixer's buffers and a busy machine allowed for.
constexpr double PAST_THE_END = 1.0;

// Each entry pairs a factory with its own way of letting time pass, so one test body runs on
// virtual and on real time alike. The name ends up in the generated test name, so it must be
// unique and hold only letters, digits and underscores.
struct AudioKind {
    const char* name;
    // Null when this machine has no such device.
    std::function<std::unique_ptr<AudioDevice>()> make;
    // Lets `seconds` of playback go by, calling Update as the frame loop would.
    std::function<void(AudioDevice&, double seconds)> wait;
};

// The driver variable is set just for the device's construction and put back afterwards, so the
// choice does not leak into other tests of the same process. A device that reports silent output
// is turned into null, which SetUp answers with a skip.
std::unique_ptr<AudioDevice> MakeMixer() {
    std::optional<std::string> old;
    // The value is copied into a string because the pointer from getenv may no longer hold after
    // the setenv below.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) old = driver;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = std::make_unique<SdlMixerAudioDevice>();
    // A variable that was unset is removed again rather than set to an empty text, since the two
    // are different states.
    if (old) {
        setenv("SDL_AUDIODRIVER", old->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    if (device->GetOutput() == SdlMixerAudioDevice::Output::Silent) return nullptr;
    return device;
}

const AudioKind AUDIO_KINDS[] = {
    {"Recording", [] { return std::make_unique<RecordingAudioDevice>(); },
     [](AudioDevice& device, double seconds) {
         // The cast holds only because this same entry's factory makes a RecordingAudioDevice;
         // change the two together.
         static_cast<RecordingAudioDevice&>(device).Advance(seconds);
         device.Update();
     }},
    {"SdlMixer", MakeMixer,
     [](AudioDevice& device, double seconds) {
         // The deadline is in whole milliseconds: 1.0 s gives 1000 ticks, and the loop calls
         // Update about every 5 ms until then.
         const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
         while (SDL_GetTicks64() < end) {
             device.Update();
             SDL_Delay(5);
         }
         // One more Update after the deadline lets the device notice whatever ended during the
         // last sleep.
         device.Update();
     }},
};

class AudioDeviceContractTest : public ::testing::TestWithParam<AudioKind> {
  protected:
    void SetUp() override {
        // The log is emptied first so that a test looking for a message cannot find one left by an
        // earlier test.
        Debug::Clear();
        device = GetParam().make();
        // The skip returns from SetUp before the null device is used, and gtest then leaves the
        // test body out as well.
        if (!device) GTEST_SKIP() << "SDL's dummy sound driver does not open here";
        source = device->CreateSource();
    }
    void Wait(double seconds) { GetParam().wait(*device, seconds); }

    std::unique_ptr<AudioDevice> device;
    AudioSourceId source = NO_AUDIO_SOURCE;
    std::shared_ptr<const AudioClip> clip = AudioClip::Silent("clip", CLIP_SECONDS);
};

TEST_P(AudioDeviceContractTest, SourcesHaveIdsOfTheirOwnAndNoneIsZero) {
    const AudioSourceId second = device->CreateSource();
    const AudioSourceId third = device->CreateSource();
    EXPECT_NE(source, NO_AUDIO_SOURCE);
    EXPECT_NE(second, NO_AUDIO_SOURCE);
    EXPECT_NE(second, source);
    EXPECT_NE(third, second);
    EXPECT_NE(third, source);
    EXPECT_FALSE(device->IsPlaying(second)) << "a new source plays nothing";
}

TEST_P(AudioDeviceContractTest, AClipThatDoesNotLoopPlaysToItsEnd) {
    device->Play(source, clip, false, 1.0f);
    EXPECT_TRUE(device->IsPlaying(source));
    // The wait is four times the clip's 0.25 s, so a clip that plays once has ended by now.
    Wait(PAST_THE_END);
    EXPECT_FALSE(device->IsPlaying(source));
    device->Play(source, clip, false, 1.0f);
    EXPECT_TRUE(device->IsPlaying(source)) << "Play starts an ended clip over";
}

TEST_P(AudioDeviceContractTest, LoopingCanBeTurnedOnAndOffWhileTheClipPlays) {
    device->Play(source, clip, true, 1.0f);
    // Four clip lengths go by here, so a clip still playing must have started over rather than
    // merely not have ended yet.
    Wait(PAST_THE_END);
    EXPECT_TRUE(device->IsPlaying(source)) << "a looping clip plays on";
    device->SetLoop(source, false);
    EXPECT_TRUE(device->IsPlaying(source)) << "the pass under way finishes";
    Wait(PAST_THE_END);
    EXPECT_FALSE(device->IsPlaying(source));

    device->Play(source, clip, false, 1.0f);
    // Looping is turned on during the first pass, before its end has been reached. Without it the
    // clip would be over after the wait, as in the test of a clip that does not loop.
    device->SetLoop(source, true);
    Wait(PAST_THE_END);
    EXPECT_TRUE(device->IsPlaying(source)) << "looping turned on starts the clip over at its end";
}

TEST_P(AudioDeviceContractTest, MuteAndVolumeNeverStopTheClip) {
    // The clip loops so that it cannot end by itself; if IsPlaying turned false, mute or volume
    // would be the cause.
    device->Play(source, clip, true, 1.0f);
    device->SetMute(source, true);
    EXPECT_TRUE(device->IsPlaying(source));
    device->SetVolume(source, 0.0f);
    EXPECT_TRUE(device->IsPlaying(source));
    device->SetMute(source, false);
    device->SetVolume(source, 0.7f);
    EXPECT_TRUE(device->IsPlaying(source));
}

TEST_P(AudioDeviceContractTest, PauseHoldsTheClipWhereItWasAndResumeContinuesIt) {
    device->Play(source, clip, false, 1.0f);
    device->Pause(source);
    EXPECT_FALSE(device->IsPlaying(source));
    // The hold lasts longer than the whole clip. IsPlaying is false for a paused clip and for an
    // ended one, so only the Resume below tells whether the clip's time stood still.
    Wait(PAST_THE_END);
    EXPECT_FALSE(device->IsPlaying(source));
    device->Resume(source);
    EXPECT_TRUE(device->IsPlaying(source)) << "the clip did not run out while it was held";
    Wait(PAST_THE_END);
    EXPECT_FALSE(device->IsPlaying(source));
}

TEST_P(AudioDeviceContractTest, PauseAndResumeOutOfTurnDoNothing) {
    device->Pause(source);  // plays nothing yet
    device->Play(source, clip, true, 1.0f);
    EXPECT_TRUE(device->IsPlaying(source)) << "no pause was left waiting";
    device->Resume(source);  // not paused
    EXPECT_TRUE(device->IsPlaying(source));
    device->Pause(source);
    device->Play(source, clip, true, 1.0f);
    EXPECT_TRUE(device->IsPlaying(source)) << "Play ends a pause";
}

TEST_P(AudioDeviceContractTest, StopOrANullClipEndsTheMainClip) {
    device->Play(source, clip, true, 1.0f);
    device->Stop(source);
    EXPECT_FALSE(device->IsPlaying(source));
    device->Play(source, clip, true, 1.0f);
    // A null clip is a valid argument to Play and acts as Stop, even with looping asked for.
    device->Play(source, nullptr, true, 1.0f);
    EXPECT_FALSE(device->IsPlaying(source));
    device->Play(source, clip, true, 1.0f);
    device->Pause(source);
    device->Stop(source);
    // IsPlaying was already false from the pause, so it takes this Resume to show that Stop
    // dropped the held clip as well.
    device->Resume(source);
    EXPECT_FALSE(device->IsPlaying(source)) << "Stop ends the pause with the clip";
}

TEST_P(AudioDeviceContractTest, OneShotsLeaveTheMainClipAlone) {
    device->PlayOneShot(source, clip, 1.0f);
    EXPECT_FALSE(device->IsPlaying(source)) << "a one-shot is not the main clip";
    device->Play(source, clip, true, 1.0f);
    // The 0.05 s shot ends well within the wait while the main clip loops on, so the end of a
    // one-shot must not be taken for the end of the main clip.
    device->PlayOneShot(source, AudioClip::Silent("shot", 0.05), 0.5f);
    Wait(PAST_THE_END);
    EXPECT_TRUE(device->IsPlaying(source));

    // With the log emptied here, the message found below can only come from the null one-shot.
    // Unlike Play, PlayOneShot reports a null clip and leaves the main clip running.
    Debug::Clear();
    device->PlayOneShot(source, nullptr, 1.0f);
    EXPECT_TRUE(Debug::Contains("AUDIO:"));
    EXPECT_TRUE(device->IsPlaying(source));
}

TEST_P(AudioDeviceContractTest, DestroyingASourceLeavesTheOthersPlaying) {
    const AudioSourceId other = device->CreateSource();
    device->Play(source, clip, true, 1.0f);
    device->Play(other, clip, true, 1.0f);
    device->DestroySource(source);
    EXPECT_TRUE(device->IsPlaying(other));
    const AudioSourceId next = device->CreateSource();
    // The new id is compared only with the living source, so a device may hand out the destroyed
    // one's id again. Even then the new source must not take over the clip that was playing there.
    EXPECT_NE(next, other);
    EXPECT_FALSE(device->IsPlaying(next));
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioDeviceContractTest, ::testing::ValuesIn(AUDIO_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
