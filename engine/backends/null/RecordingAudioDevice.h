// The silent sound device of headless runs: records every call and what each source would play.
#pragma once

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace engine {

enum class AudioCallKind {
    CreateSource,
    DestroySource,
    Play,
    PlayOneShot,
    Pause,
    Resume,
    Stop,
    SetMute,
    SetVolume,
    SetLoop,
};

std::string_view ToString(AudioCallKind kind);

// One recorded call, with the source's state right after it.
struct AudioCall {
    AudioCallKind kind = AudioCallKind::Play;
    AudioSourceId source = NO_AUDIO_SOURCE;
    // Play and PlayOneShot: the clip asked for ("" for none). Every other call: the source's main
    // clip at that moment, so a Stop says what it stopped.
    std::string clip;
    bool loop = false;
    // Play: the source volume given; PlayOneShot: the volume scale given; every other call: the
    // source's volume.
    float volume = 1.0f;
    bool muted = false;
    double time = 0.0;
};

// What a source sounds at the recorder's "now".
struct AudioSourceView {
    std::string clip;  // the main clip, playing or not ("" when none was played or it was stopped)
    bool playing = false;
    bool paused = false;
    bool loop = false;
    bool muted = false;
    float volume = 1.0f;
    double playhead = 0.0;              // seconds into the main clip; counts passes when it loops
    std::vector<std::string> oneShots;  // one-shots still sounding, oldest first
};

// Time does not pass by itself: whoever drives the recorder (the headless frame loop or a test)
// sets "now" in seconds, and the recorder works out which clips have ended by then.
class RecordingAudioDevice : public AudioDevice {
  public:
    // Beyond this many calls the oldest half is dropped, so an all-night bot run stays bounded.
    static constexpr size_t MAX_CALLS = 200000;

    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, bool loop,
              float volume) override;
    void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                     float volumeScale) override;
    void Pause(AudioSourceId source) override;
    void Resume(AudioSourceId source) override;
    void Stop(AudioSourceId source) override;
    void SetMute(AudioSourceId source, bool mute) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetLoop(AudioSourceId source, bool loop) override;
    bool IsPlaying(AudioSourceId source) const override;

    // False keeps no list of calls (Calls() stays empty) while every source's state is still
    // followed: a player's session without sound, where nobody reads the calls.
    bool keepsCalls = true;

    // Time is expected to move forward; a clip is judged by where its playhead would be now.
    void SetNow(double seconds) { _now = seconds; }
    void Advance(double seconds) { _now += seconds; }
    double Now() const { return _now; }

    const std::vector<AudioCall>& Calls() const { return _calls; }
    // The calls of one kind, in order; source NO_AUDIO_SOURCE means any source.
    std::vector<AudioCall> CallsOf(AudioCallKind kind,
                                   AudioSourceId source = NO_AUDIO_SOURCE) const;
    // Play and PlayOneShot calls that named this clip, on any source.
    int CountPlays(std::string_view clip) const;
    void ClearCalls() { _calls.clear(); }

    AudioSourceView Source(AudioSourceId source) const;
    // The main clip of the source if it is playing now, else "".
    std::string PlayingClip(AudioSourceId source) const;
    bool IsMuted(AudioSourceId source) const;
    bool HasSource(AudioSourceId source) const { return _sources.count(source) != 0; }

  private:
    static constexpr double FOREVER = std::numeric_limits<double>::infinity();

    // One clip sounding on a source. "end" is in seconds of playhead, FOREVER while it loops.
    struct Playback {
        std::string clip;
        double length = 0.0;
        double start = 0.0;
        double end = 0.0;
        float volumeScale = 1.0f;
        bool paused = false;
        double pausedAt = 0.0;

        double Playhead(double now) const { return (paused ? pausedAt : now) - start; }
        bool Sounding(double now) const { return Playhead(now) < end; }
        void Hold(double now);
        void Continue(double now);
    };

    struct SourceState {
        std::shared_ptr<const AudioClip> clip;
        bool hasMain = false;  // Play was called and neither Stop nor a null clip ended it
        Playback main;
        std::vector<Playback> oneShots;
        bool loop = false;
        bool paused = false;
        bool muted = false;
        float volume = 1.0f;
    };

    SourceState* Find(AudioSourceId source);
    const SourceState* Find(AudioSourceId source) const;
    void Record(AudioCallKind kind, AudioSourceId source, const SourceState& state,
                std::string clip, float volume);
    void ForgetEndedOneShots(SourceState& state) const;

    std::map<AudioSourceId, SourceState> _sources;
    std::vector<AudioCall> _calls;
    AudioSourceId _nextId = 1;
    double _now = 0.0;
};

}  // namespace engine
