// The sound device as the engine's audio sources see it: sources by id playing clips and one-shots.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sources are numbered from 1; 0 is never a source, so a default-initialised id is "none".
using AudioSourceId = int;
inline constexpr AudioSourceId NO_AUDIO_SOURCE = 0;

// What every backend keeps to, so the game sounds the same in a window and reads the same in a
// headless test:
// - A source has one main clip, plus any number of one-shots mixed over it.
// - Play replaces the main clip and starts it from the beginning; it sets the source's volume.
//   A null clip stops the main clip and plays nothing.
// - PlayOneShot mixes a clip over whatever the source plays, once, at the source's volume times
//   volumeScale. It does not touch the main clip. A null clip is ignored with an "AUDIO:" warning.
// - Mute and volume act on everything the source sounds, one-shots included, at once and on
//   later plays. A muted source keeps playing silently: unmuting it is heard mid-clip.
// - Pause holds the main clip and the one-shots sounding now; Resume continues them where they
//   were. Pause on a source that plays nothing, and Resume on one that is not paused, do nothing.
//   A one-shot started while the source is paused plays.
// - Stop ends the main clip and any pause (so does Play). It does not cut one-shots: they play
//   out from where they were, as in the component engine the game was written for, which lets
//   a crash ring on after the music it interrupts stops.
// - IsPlaying is about the main clip only: true while it sounds (muted or not), false when paused,
//   stopped, or when a clip that does not loop has reached its end.
// - SetLoop while the main clip plays: turning looping off lets the current pass finish; turning it
//   on makes the clip start over when it reaches its end.
// - DestroySource silences the source, one-shots included, and frees its id.
// A source id that CreateSource did not hand out (or that was destroyed) is a programmer's mistake.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual AudioSourceId CreateSource() = 0;
    virtual void DestroySource(AudioSourceId source) = 0;

    virtual void Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, bool loop,
                      float volume) = 0;
    virtual void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                             float volumeScale) = 0;
    virtual void Pause(AudioSourceId source) = 0;
    virtual void Resume(AudioSourceId source) = 0;
    virtual void Stop(AudioSourceId source) = 0;

    virtual void SetMute(AudioSourceId source, bool mute) = 0;
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    virtual void SetLoop(AudioSourceId source, bool loop) = 0;

    virtual bool IsPlaying(AudioSourceId source) const = 0;

    // Called once a frame by the frame loop; backends that need no upkeep ignore it.
    virtual void Update() {}
};

}  // namespace engine
