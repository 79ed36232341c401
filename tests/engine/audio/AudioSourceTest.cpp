// The AudioSource component over the recording device: set-up before waking, copies, teardown.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/backends/null/RecordingAudioDevice.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::AudioCallKind;
using engine::AudioSource;

// Puts a device that records its calls under the engine, so tests can compare what a component was
// told with what reached the device.
class AudioSourceTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine exists only after the base set-up, and the device has to be provided before a
        // source wakes.
        engine->Provide<engine::AudioDevice>(&device);
    }
    void TearDown() override {
        EngineTest::TearDown();  // sources are freed while the device still exists
    }
    // C++ destroys this member before those of the base fixture, so the sources cannot be left for
    // the base's destructor to free.
    engine::RecordingAudioDevice device;
};

TEST_F(AudioSourceTest, SettingsMadeBeforeWakingReachTheDeviceSource) {
    // While loading, new components do not wake, which leaves time to set the source up before it
    // has a device source.
    world().BeginLoading();
    auto* source = world().CreateGameObject("Music")->AddComponent<AudioSource>();
    source->SetClip(engine::AudioClip::Silent("tune", 2.0));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->SetMute(true);
    EXPECT_EQ(source->sourceId(), engine::NO_AUDIO_SOURCE);
    // Waking happens here: the source gets its id, and the settings kept so far go to the device.
    world().EndLoading();

    ASSERT_TRUE(device.HasSource(source->sourceId()));
    source->Play();
    const auto view = device.Source(source->sourceId());
    EXPECT_EQ(view.clip, "tune");
    EXPECT_TRUE(view.loop);
    EXPECT_TRUE(view.muted);
    EXPECT_FLOAT_EQ(view.volume, 0.5f);
    EXPECT_TRUE(source->isPlaying());

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The shot carries its own volume, recorded as 0.25 and not multiplied by the source's 0.5.
    source->PlayOneShot(engine::AudioClip::Silent("hit", 0.2), 0.25f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The device keeps its list of calls after Stop, so the shot can still be looked up.
    const auto shots = device.CallsOf(AudioCallKind::PlayOneShot, source->sourceId());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
}

TEST_F(AudioSourceTest, ACopyGetsItsOwnSourceAndDestroyingFreesIt) {
    auto tmpl = engine::GameObject::CreateTemplate("Speaker");
    tmpl->AddComponent<AudioSource>()->SetVolume(0.3f);
    auto* a = engine::Instantiate(*tmpl)->GetComponent<AudioSource>();
    auto* b = engine::Instantiate(*tmpl)->GetComponent<AudioSource>();
    // Copied out now, because `a` must not be read once its object is destroyed.
    const auto idA = a->sourceId();
    ASSERT_NE(idA, engine::NO_AUDIO_SOURCE);
    EXPECT_NE(idA, b->sourceId());
    EXPECT_FLOAT_EQ(device.Source(b->sourceId()).volume, 0.3f);

    engine::Destroy(a->gameObject());
    // Destroy only marks the object; the frame's cleanup carries it out and frees the device
    // source.
    Frames(1);
    EXPECT_FALSE(device.HasSource(idA));
    EXPECT_TRUE(device.HasSource(b->sourceId()));
}

TEST_F(AudioSourceTest, PlayingASourceThatNeverWokeWarnsAndDoesNothing) {
    world().BeginLoading();
    auto* object = world().CreateGameObject("Sleeper");
    auto* source = object->AddComponent<AudioSource>();
    // Deactivated before loading ends, so EndLoading passes it over and it never gets a device
    // source.
    object->SetActive(false);
    world().EndLoading();

    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(
        engine::Debug::Contains("AUDIO: Play on the source of \"Sleeper\", which is not awake"));
    EXPECT_TRUE(device.CallsOf(AudioCallKind::Play).empty());
}

}  // namespace
