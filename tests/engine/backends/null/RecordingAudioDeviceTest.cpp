// The headless sound device: what it records, and what it says each source is playing when.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/backends/null/RecordingAudioDevice.h"

namespace engine {
namespace {

// Checks a sound device that makes no sound but works out, from the time given to SetNow, what
// each source would be playing. Each test gets a new device with two sources and three silent
// clips, makes calls at chosen times, and then reads either the recorded calls or a source's state
// at the present time. A source has one main clip and a list of one-shots laid over it; Stop, Play
// and the end of a clip treat the two differently, while Pause holds both.
class RecordingAudioDeviceTest : public ::testing::Test {
  protected:
    // Must stay ahead of the two ids: members are initialised in the order declared, and both ids
    // come from calls on this device.
    RecordingAudioDevice device;
    AudioSourceId music = device.CreateSource();
    AudioSourceId effects = device.CreateSource();
    // The lengths of 10, 4 and 1 seconds set the end times that the tests below work from.
    std::shared_ptr<const AudioClip> tune = AudioClip::Silent("tune", 10.0);
    std::shared_ptr<const AudioClip> other = AudioClip::Silent("other", 4.0);
    std::shared_ptr<const AudioClip> crash = AudioClip::Silent("crash", 1.0);
};

TEST_F(RecordingAudioDeviceTest, RecordsEveryCallInOrderWithTheSourceStateAtTheTime) {
    device.ClearCalls();
    device.SetNow(1.0);
    device.Play(music, tune, true, 0.8f);
    device.SetNow(2.0);
    device.SetMute(music, true);
    device.SetMute(effects, true);
    device.PlayOneShot(effects, crash, 0.5f);
    device.SetNow(3.5);
    device.Stop(music);

    const auto& calls = device.Calls();
    // An assertion that ends the test here, since the loop below uses the number of calls to index
    // the expected rows.
    ASSERT_EQ(calls.size(), 5u);
    struct Expected {
        AudioCallKind kind;
        AudioSourceId source;
        const char* clip;
        bool loop;
        float volume;
        bool muted;
        double time;
    };
    // Each row is the source's state just after the call, except that a one-shot is recorded with
    // its own clip and volume. A source that has played nothing has an empty clip name and volume
    // 1, and Stop still names the clip it ended.
    const Expected expected[] = {
        {AudioCallKind::Play, music, "tune", true, 0.8f, false, 1.0},
        {AudioCallKind::SetMute, music, "tune", true, 0.8f, true, 2.0},
        {AudioCallKind::SetMute, effects, "", false, 1.0f, true, 2.0},
        {AudioCallKind::PlayOneShot, effects, "crash", false, 0.5f, true, 2.0},
        {AudioCallKind::Stop, music, "tune", true, 0.8f, true, 3.5},
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(calls[i].kind, e.kind) << i << " " << ToString(calls[i].kind);
        EXPECT_EQ(calls[i].source, e.source) << i;
        EXPECT_EQ(calls[i].clip, e.clip) << i;
        EXPECT_EQ(calls[i].loop, e.loop) << i;
        EXPECT_FLOAT_EQ(calls[i].volume, e.volume) << i;
        EXPECT_EQ(calls[i].muted, e.muted) << i;
        EXPECT_DOUBLE_EQ(calls[i].time, e.time) << i;
    }
    EXPECT_EQ(device.CallsOf(AudioCallKind::SetMute).size(), 2u);
    EXPECT_EQ(device.CallsOf(AudioCallKind::SetMute, effects).size(), 1u);
    // One-shots count as plays too: crash was never given to Play.
    EXPECT_EQ(device.CountPlays("crash"), 1);
    EXPECT_EQ(device.CountPlays("tune"), 1);
}

TEST_F(RecordingAudioDeviceTest, PlayReplacesTheMainClipFromTheStart) {
    device.Play(music, tune, true, 1.0f);
    device.SetNow(3.0);
    EXPECT_DOUBLE_EQ(device.Source(music).playhead, 3.0);
    device.Play(music, other, false, 1.0f);
    EXPECT_EQ(device.PlayingClip(music), "other");
    // The playhead is measured from the latest Play, so it is 0 although the device's time is 3.
    EXPECT_DOUBLE_EQ(device.Source(music).playhead, 0.0);
    EXPECT_FALSE(device.Source(music).loop);

    device.Play(music, nullptr, false, 1.0f);
    EXPECT_FALSE(device.IsPlaying(music)) << "a null clip stops the source";
    // A null clip also clears the clip's name, unlike a clip that ends by itself.
    EXPECT_EQ(device.Source(music).clip, "");
}

TEST_F(RecordingAudioDeviceTest, ClipsEndAtTheirLengthUnlessTheyLoop) {
    device.Play(music, tune, true, 1.0f);
    device.Play(effects, other, false, 1.0f);
    device.SetNow(3.999);
    EXPECT_TRUE(device.IsPlaying(effects));
    // The end is exclusive: a 4-second clip begun at 0 still plays at 3.999 and is over at exactly
    // 4.0.
    device.SetNow(4.0);
    EXPECT_FALSE(device.IsPlaying(effects));
    EXPECT_EQ(device.Source(effects).clip, "other") << "an ended clip is still the source's clip";
    device.SetNow(1000.0);
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_EQ(device.PlayingClip(music), "tune");
}

TEST_F(RecordingAudioDeviceTest, SetLoopWhilePlaying) {
    // Looping switched off finishes the pass under way.
    device.Play(music, tune, true, 1.0f);
    // At 25 the 10-second clip is in its third pass, from 20 to 30, so with looping off it ends at
    // 30.
    device.SetNow(25.0);
    device.SetLoop(music, false);
    device.SetNow(29.9);
    EXPECT_TRUE(device.IsPlaying(music));
    device.SetNow(30.0);
    EXPECT_FALSE(device.IsPlaying(music));
    // Switched on again after the end, it does not restart the clip.
    device.SetLoop(music, true);
    EXPECT_FALSE(device.IsPlaying(music));

    // Looping switched on mid-pass carries the clip past its end.
    device.Play(effects, other, false, 1.0f);
    // This clip began at 30 and would end at 34. Looping is switched on one second in, while there
    // is still a pass to carry on.
    device.SetNow(31.0);
    device.SetLoop(effects, true);
    device.SetNow(100.0);
    EXPECT_TRUE(device.IsPlaying(effects));
}

TEST_F(RecordingAudioDeviceTest, OneShotsMixOverTheMainClipAndEndByThemselves) {
    device.Play(effects, tune, false, 1.0f);
    device.PlayOneShot(effects, crash, 1.0f);
    // The second crash starts here, so the two end at 1.0 and 1.5: one is left at 1.2 and none at
    // 1.5.
    device.SetNow(0.5);
    device.PlayOneShot(effects, crash, 0.5f);
    EXPECT_EQ(device.PlayingClip(effects), "tune") << "a one-shot does not replace the main clip";
    EXPECT_EQ(device.Source(effects).oneShots, (std::vector<std::string>{"crash", "crash"}));
    device.SetNow(1.2);
    EXPECT_EQ(device.Source(effects).oneShots, (std::vector<std::string>{"crash"}));
    device.SetNow(1.5);
    EXPECT_TRUE(device.Source(effects).oneShots.empty());
    EXPECT_FALSE(device.IsPlaying(music)) << "one-shots are not the main clip";
}

TEST_F(RecordingAudioDeviceTest, MuteSilencesWithoutStopping) {
    device.Play(music, tune, true, 1.0f);
    device.SetMute(music, true);
    device.SetNow(5.0);
    EXPECT_EQ(device.PlayingClip(music), "tune");
    EXPECT_TRUE(device.IsMuted(music));
    EXPECT_TRUE(device.Source(music).muted);
    device.SetMute(music, false);
    EXPECT_DOUBLE_EQ(device.Source(music).playhead, 5.0) << "unmuted, it is heard mid-clip";
}

TEST_F(RecordingAudioDeviceTest, StopEndsTheMainClipButNotOneShots) {
    device.Play(effects, tune, true, 1.0f);
    device.PlayOneShot(effects, crash, 1.0f);
    device.SetNow(0.3);
    device.Stop(effects);
    EXPECT_FALSE(device.IsPlaying(effects));
    // The crash began at 0 and runs its full second, whatever happened to the main clip at 0.3.
    EXPECT_EQ(device.Source(effects).oneShots, std::vector<std::string>{"crash"});
    device.SetNow(1.0);
    EXPECT_TRUE(device.Source(effects).oneShots.empty());
}

TEST_F(RecordingAudioDeviceTest, PauseHoldsEverythingAndResumeContinuesWhereItWas) {
    device.Play(music, other, false, 1.0f);
    device.SetNow(1.0);
    device.PlayOneShot(music, crash, 1.0f);
    device.SetNow(1.5);
    // The clip is 1.5 s in with 2.5 s left, and the one-shot 0.5 s in with 0.5 s left. The pause
    // lasts 8.5 s, from 1.5 to 10, so their ends move from 4.0 to 12.5 and from 2.0 to 10.5.
    device.Pause(music);
    device.SetNow(10.0);
    // A paused source does not count as playing, so callers must read the paused flag to tell it
    // from a stopped one.
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_TRUE(device.Source(music).paused);
    EXPECT_DOUBLE_EQ(device.Source(music).playhead, 1.5);
    EXPECT_EQ(device.Source(music).oneShots, std::vector<std::string>{"crash"});

    device.Resume(music);
    EXPECT_TRUE(device.IsPlaying(music));
    device.SetNow(10.4);
    EXPECT_EQ(device.Source(music).oneShots, std::vector<std::string>{"crash"});
    device.SetNow(10.5);
    EXPECT_TRUE(device.Source(music).oneShots.empty()) << "the one-shot had 0.5 s left";
    device.SetNow(12.49);
    EXPECT_TRUE(device.IsPlaying(music));
    device.SetNow(12.5);
    EXPECT_FALSE(device.IsPlaying(music)) << "the clip had 2.5 s left";
}

TEST_F(RecordingAudioDeviceTest, PauseAndResumeOutOfTurnChangeNothing) {
    device.Pause(music);  // plays nothing
    EXPECT_FALSE(device.Source(music).paused);
    device.Play(music, other, false, 1.0f);
    device.Resume(music);  // not paused
    device.SetNow(2.0);
    EXPECT_DOUBLE_EQ(device.Source(music).playhead, 2.0);

    // Stop and Play end a pause; the one-shots it held run on.
    device.PlayOneShot(music, crash, 1.0f);
    // Paused at 2.0, the moment the one-shot began, so its whole second is still to come. Stop
    // lets it go at 5.0, and it ends at 6.0.
    device.Pause(music);
    device.SetNow(5.0);
    device.Stop(music);
    EXPECT_FALSE(device.Source(music).paused);
    device.Resume(music);
    EXPECT_FALSE(device.IsPlaying(music)) << "Resume after Stop does not bring the clip back";
    device.SetNow(5.9);
    EXPECT_EQ(device.Source(music).oneShots, std::vector<std::string>{"crash"});
    // This pause is ended by Play at the same moment, 5.9, so it adds nothing to the one-shot's
    // end at 6.0.
    device.Pause(music);
    device.Play(music, tune, true, 1.0f);
    EXPECT_TRUE(device.IsPlaying(music));
    device.SetNow(6.0);
    EXPECT_TRUE(device.Source(music).oneShots.empty());
}

TEST_F(RecordingAudioDeviceTest, VolumeAndDestroy) {
    device.Play(music, tune, true, 0.5f);
    EXPECT_FLOAT_EQ(device.Source(music).volume, 0.5f);
    device.SetVolume(music, 0.25f);
    EXPECT_FLOAT_EQ(device.Source(music).volume, 0.25f);
    // The recorded call carries the new volume, not the one it replaced.
    EXPECT_FLOAT_EQ(device.Calls().back().volume, 0.25f);

    device.DestroySource(music);
    EXPECT_FALSE(device.HasSource(music));
    EXPECT_TRUE(device.HasSource(effects));
    const AudioSourceId fresh = device.CreateSource();
    EXPECT_NE(fresh, music) << "ids are not reused, so a stale id cannot reach a new source";
    EXPECT_NE(fresh, NO_AUDIO_SOURCE);
}

TEST_F(RecordingAudioDeviceTest, OneShotWithoutAClipIsIgnoredWithALogLine) {
    Debug::Clear();
    device.ClearCalls();
    device.PlayOneShot(effects, nullptr, 1.0f);
    // A refused one-shot leaves no record, only the log line, so a count of plays does not include
    // it.
    EXPECT_TRUE(device.Calls().empty());
    EXPECT_TRUE(Debug::Contains("AUDIO: PlayOneShot without a clip"));
}

}  // namespace
}  // namespace engine
