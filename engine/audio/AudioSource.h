// A component that plays clips through the engine's sound device: a main clip plus one-shots.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

// Clip, loop, volume and mute may be set before the object wakes (a scene builder does); the
// device source is made in Awake, takes them over, and is freed in OnDestroy. A copy made by
// Instantiate gets its own device source.
class AudioSource : public ComponentOf<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // Takes effect at the next Play, as on a real mixer channel.
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }

    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts the clip from its beginning.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Mixes `clip` over whatever plays, once, at volume times volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // The main clip sounds (muted or not); false when paused, stopped or ended.
    bool isPlaying() const;

    // The device's id of this source; NO_AUDIO_SOURCE before Awake and after OnDestroy.
    AudioSourceId sourceId() const { return _source; }

    void Awake() override;
    void OnDestroy() override;

  private:
    // False (with a warning) when the source has not woken yet.
    bool Ready(const char* operation) const;

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mute = false;
    AudioDevice* _device = nullptr;
    AudioSourceId _source = NO_AUDIO_SOURCE;
};

}  // namespace engine
