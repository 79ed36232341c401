// Effects with their simultaneous-play limit, music playback, and the two stored switches.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/SceneFixture.h"
#include "ui/SoundManager.h"

namespace {

using engine::AudioCallKind;
using Playing = SoundManager::PlayingState;

// Checks the sound manager through the calls it makes on an audio device that records them: a test
// drives plays or switches, then reads the recorded one-shots, pauses and resumes, the mute flags
// and the clip on the music source. The fixture starts a real session, runs one frame and then
// clears the recorded calls, so what start-up played does not count. The two status events are
// static and outlive a test, and their handlers here capture locals by reference, so a test that
// adds a handler must clear the event before it ends.
class SoundManagerTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartSession();
        Frames(1);
        audio().ClearCalls();
    }
    // Keeps the order of the calls, so a test can compare the whole sequence of volumes; one-shots
    // of other clips are left out.
    std::vector<float> OneShotVolumes(const std::string& clip) {
        std::vector<float> volumes;
        for (const auto& call : audio().CallsOf(AudioCallKind::PlayOneShot)) {
            if (call.clip == clip) volumes.push_back(call.volume);
        }
        return volumes;
    }
};

TEST_F(SoundManagerTest, NinePlaysOfOneSoundWithTheLimitSeven) {
    Sound& crash = sounds().crash;
    // A clip of exactly one second makes the 70 % after which a slot frees equal to 0.7 s.
    crash.clip = engine::AudioClip::Silent("crash", 1.0);
    for (int i = 0; i < 9; ++i) {
        sounds().PlaySound(crash, false, true, 1.0f);
        // The frames after plays 3, 6 and 9 spread the plays out in time, yet far less than 0.7 s,
        // so no slot frees in between.
        if (i % 3 == 2) Frames(1);
    }
    // Play n counts itself among those still sounding and gets 1/n of the maximum. Plays 8 and 9
    // find all seven slots taken and make no one-shot, so seven volumes are expected from nine
    // plays.
    const std::vector<float> expected = {1.0f,     1.0f / 2, 1.0f / 3, 1.0f / 4,
                                         1.0f / 5, 1.0f / 6, 1.0f / 7};
    const std::vector<float> heard = OneShotVolumes("crash");
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_FLOAT_EQ(heard[i], expected[i]) << "play " << i + 1;
    EXPECT_EQ(crash.simultaneousPlayCount, 7);

    // Each slot frees after 70 % of the clip, before the clip ends.
    Seconds(0.7);
    // Play 7 started before the last of the three frames, so 0.7 s from here covers the latest
    // slot too.
    EXPECT_EQ(crash.simultaneousPlayCount, 0);
    sounds().PlaySound(crash, false, true, 0.5f);
    EXPECT_FLOAT_EQ(OneShotVolumes("crash").back(), 0.5f) << "alone again: no scaling";
}

TEST_F(SoundManagerTest, WithoutAutoScaleEveryPlayHasTheMaxVolume) {
    Sound& coin = sounds().coin;
    for (int i = 0; i < 3; ++i) sounds().PlaySound(coin, false, false, 0.8f);
    EXPECT_EQ(OneShotVolumes("coin"), (std::vector<float>{0.8f, 0.8f, 0.8f}));
}

TEST_F(SoundManagerTest, SpecialEffectsUseTheirOwnSourceWhenThereIsOne) {
    const auto sfx = sounds().sfxSource->sourceId();
    const auto special = sounds().specialSfxSource->sourceId();
    sounds().PlaySound(sounds().crash, true, true, 1.0f);
    sounds().PlaySound(sounds().tick, false, true, 1.0f);
    // Without the special source, a play that asks for it falls back to the ordinary one instead
    // of being dropped.
    sounds().specialSfxSource = nullptr;
    sounds().PlaySound(sounds().unlock, true, true, 1.0f);
    const auto shots = audio().CallsOf(AudioCallKind::PlayOneShot);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].source, special);
    EXPECT_EQ(shots[1].source, sfx);
    EXPECT_EQ(shots[2].source, sfx);
}

TEST_F(SoundManagerTest, MusicStatesChangeOnlyFromTheirOwnStates) {
    SoundManager& s = sounds();
    // Start-up leaves the menu music playing, so it has to be stopped before the calls that should
    // do nothing.
    s.StopMusic();
    s.PauseMusic();  // not playing: nothing
    EXPECT_EQ(s.musicState, Playing::Stopped);
    s.ResumeMusic();  // not paused: nothing
    EXPECT_EQ(s.musicState, Playing::Stopped);
    EXPECT_TRUE(audio().CallsOf(AudioCallKind::Pause).empty());
    EXPECT_TRUE(audio().CallsOf(AudioCallKind::Resume).empty());

    s.PlayMusic(s.ingameMusic, true);
    s.PauseMusic();
    EXPECT_EQ(s.musicState, Playing::Paused);
    EXPECT_EQ(audio().Source(bgm()).paused, true);
    s.ResumeMusic();
    EXPECT_EQ(s.musicState, Playing::Playing);
    EXPECT_EQ(audio().PlayingClip(bgm()), "ingameMusic");
}

TEST_F(SoundManagerTest, ToggleMusicTwiceMutesAndPausesThenUnmutesAndResumes) {
    std::vector<bool> raised;
    SoundManager::MusicStatusChanged.Add([&](bool on) { raised.push_back(on); });
    SoundManager& s = sounds();
    s.PlayMusic(s.menuMusic, true);

    s.ToggleMusic();
    EXPECT_TRUE(s.IsMusicOff());
    // The switch is written to the store by the toggle itself, with 0 for off.
    EXPECT_EQ(store->GetInt("MusicPreference"), 0);
    EXPECT_TRUE(audio().IsMuted(bgm()));
    EXPECT_EQ(s.musicState, Playing::Paused);

    s.ToggleMusic();
    EXPECT_FALSE(s.IsMusicOff());
    EXPECT_FALSE(audio().IsMuted(bgm()));
    EXPECT_EQ(s.musicState, Playing::Playing);
    EXPECT_EQ(audio().PlayingClip(bgm()), "menuMusic");
    // The handler gets the new state, so switching off comes first as false.
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    SoundManager::MusicStatusChanged.Clear();
}

TEST_F(SoundManagerTest, SwitchEventsFireOnlyOnAChangeAndOnlyWithAHandler) {
    SoundManager& s = sounds();
    s.SetSoundOn(false);  // no handler yet: changes the switch, raises nothing
    EXPECT_TRUE(s.IsSoundOff());
    EXPECT_TRUE(audio().IsMuted(s.sfxSource->sourceId()));
    EXPECT_TRUE(audio().IsMuted(s.specialSfxSource->sourceId()));

    std::vector<bool> raised;
    SoundManager::SoundStatusChanged.Add([&](bool on) { raised.push_back(on); });
    // The sound was switched off above, so this toggle turns it on and raises the one true that is
    // expected; a second true would mean that setting an unchanged switch raises the event.
    s.ToggleSound();
    s.SetSoundOn(true);  // already on
    EXPECT_EQ(raised, (std::vector<bool>{true}));
    EXPECT_FALSE(audio().IsMuted(s.sfxSource->sourceId()));
    SoundManager::SoundStatusChanged.Clear();
}

TEST_F(SoundManagerTest, MusicSwitchedOffStillPlaysMutedAndIsHeardWhenSwitchedOn) {
    SoundManager& s = sounds();
    // The switch goes off before the clip starts, which shows that PlayMusic does not skip the
    // clip: only the mute keeps it silent.
    s.SetMusicOn(false);
    s.PlayMusic(s.ingameMusic, true);
    EXPECT_EQ(audio().PlayingClip(bgm()), "ingameMusic");
    EXPECT_TRUE(audio().IsMuted(bgm()));
    s.SetMusicOn(true);
    EXPECT_FALSE(audio().IsMuted(bgm()));
    EXPECT_EQ(audio().PlayingClip(bgm()), "ingameMusic");
}

}  // namespace
