// The silent sound device of headless runs.
#include "engine/backends/null/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/Check.h"
#include "engine/Log.h"

namespace engine {

// Plays no sound but follows, per source, what would be sounding: one main clip and a list of
// one-shots, each a Playback with a start time and an end in playhead seconds. Nothing runs in the
// background; whether a clip still sounds is worked out on demand from _now, which the driver
// moves. The control methods find the source, change its state and then call Record, so the logged
// call shows the state after the change. A source has to be created before other calls may name
// it.
std::string_view ToString(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::CreateSource:
            return "CreateSource";
        case AudioCallKind::DestroySource:
            return "DestroySource";
        case AudioCallKind::Play:
            return "Play";
        case AudioCallKind::PlayOneShot:
            return "PlayOneShot";
        case AudioCallKind::Pause:
            return "Pause";
        case AudioCallKind::Resume:
            return "Resume";
        case AudioCallKind::Stop:
            return "Stop";
        case AudioCallKind::SetMute:
            return "SetMute";
        case AudioCallKind::SetVolume:
            return "SetVolume";
        case AudioCallKind::SetLoop:
            return "SetLoop";
    }
    return "?";
}

void RecordingAudioDevice::Playback::Hold(double now) {
    // A clip that has ended is not frozen, and one already held keeps its first pausedAt;
    // otherwise its playhead would jump.
    if (!paused && Sounding(now)) {
        paused = true;
        pausedAt = now;
    }
}

void RecordingAudioDevice::Playback::Continue(double now) {
    if (paused) {
        // Moving the start by the length of the pause keeps the playhead where it was: started at
        // 10, held at 13 and continued at 20, the start becomes 17 and the playhead is still 3.
        start += now - pausedAt;
        paused = false;
    }
}

RecordingAudioDevice::SourceState* RecordingAudioDevice::Find(AudioSourceId source) {
    auto it = _sources.find(source);
    UA_CHECK(it != _sources.end(),
             "create an audio source with CreateSource before using it, and stop using it once it "
             "is destroyed");
    // Map nodes stay put when other sources come or go, so the pointer holds until this source is
    // destroyed.
    return &it->second;
}

const RecordingAudioDevice::SourceState* RecordingAudioDevice::Find(AudioSourceId source) const {
    return const_cast<RecordingAudioDevice*>(this)->Find(source);
}

void RecordingAudioDevice::Record(AudioCallKind kind, AudioSourceId source,
                                  const SourceState& state, std::string clip, float volume) {
    if (!keepsCalls) return;
    if (_calls.size() >= MAX_CALLS) {
        // Dropping half at once makes the costly shift of the vector rare: at 200000 calls the
        // first 100000 go. CallsOf and CountPlays then see only what is left.
        _calls.erase(_calls.begin(), _calls.begin() + static_cast<long>(MAX_CALLS / 2));
    }
    _calls.push_back({kind, source, std::move(clip), state.loop, volume, state.muted, _now});
}

void RecordingAudioDevice::ForgetEndedOneShots(SourceState& state) const {
    // Held one-shots survive this, as their playhead stands still below their end.
    std::erase_if(state.oneShots, [this](const Playback& p) { return !p.Sounding(_now); });
}

AudioSourceId RecordingAudioDevice::CreateSource() {
    const AudioSourceId id = _nextId++;
    SourceState& state = _sources[id];
    // A source sounds a few one-shots over each other (a crash over the engine's hum).
    state.oneShots.reserve(8);
    Record(AudioCallKind::CreateSource, id, state, "", state.volume);
    return id;
}

void RecordingAudioDevice::DestroySource(AudioSourceId source) {
    SourceState* state = Find(source);
    Record(AudioCallKind::DestroySource, source, *state, state->hasMain ? state->main.clip : "",
           state->volume);
    // Erased last, because Record reads the state through a pointer into this very entry.
    _sources.erase(source);
}

void RecordingAudioDevice::Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                                bool loop, float volume) {
    SourceState* state = Find(source);
    ForgetEndedOneShots(*state);
    state->loop = loop;
    state->volume = volume;
    // A new main clip ends any pause; one-shots held by it play on from where they were.
    if (state->paused) {
        state->paused = false;
        for (Playback& shot : state->oneShots) {
            shot.Continue(_now);
        }
    }
    state->clip = std::move(clip);
    // A null clip is still recorded as a Play but leaves the source without a main clip; the old
    // Playback stays in place, and hasMain keeps readers off it.
    state->hasMain = state->clip != nullptr;
    if (state->hasMain) {
        const double length = state->clip->Length();
        // A looping clip has no end only if it has a length; one of 0 seconds gets end 0 and is
        // over at once.
        state->main = Playback{state->clip->Name(),
                               length,
                               _now,
                               loop && length > 0.0 ? FOREVER : length,
                               1.0f,
                               false,
                               0.0};
    }
    Record(AudioCallKind::Play, source, *state, state->hasMain ? state->main.clip : "", volume);
}

void RecordingAudioDevice::PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                                       float volumeScale) {
    SourceState* state = Find(source);
    // Returns before Record, so an ignored request leaves no call behind.
    if (clip == nullptr) {
        Debug::LogWarning("AUDIO: PlayOneShot without a clip is ignored");
        return;
    }
    ForgetEndedOneShots(*state);
    const double length = clip->Length();
    state->oneShots.push_back(
        Playback{clip->Name(), length, _now, length, volumeScale, false, 0.0});
    Record(AudioCallKind::PlayOneShot, source, *state, clip->Name(), volumeScale);
}

void RecordingAudioDevice::Pause(AudioSourceId source) {
    SourceState* state = Find(source);
    ForgetEndedOneShots(*state);
    const bool mainSounds = state->hasMain && state->main.Sounding(_now);
    // The source becomes paused only if something sounds, so pausing a silent one changes nothing
    // though the call is recorded. Ended one-shots were removed just above, which lets an empty
    // list mean that none sounds.
    if (!state->paused && (mainSounds || !state->oneShots.empty())) {
        state->paused = true;
        if (mainSounds) {
            state->main.Hold(_now);
        }
        for (Playback& shot : state->oneShots) {
            shot.Hold(_now);
        }
    }
    Record(AudioCallKind::Pause, source, *state, state->hasMain ? state->main.clip : "",
           state->volume);
}

void RecordingAudioDevice::Resume(AudioSourceId source) {
    SourceState* state = Find(source);
    if (state->paused) {
        state->paused = false;
        state->main.Continue(_now);
        for (Playback& shot : state->oneShots) {
            shot.Continue(_now);
        }
    }
    Record(AudioCallKind::Resume, source, *state, state->hasMain ? state->main.clip : "",
           state->volume);
}

void RecordingAudioDevice::Stop(AudioSourceId source) {
    SourceState* state = Find(source);
    // Copied before hasMain is cleared, since the recorded call has to name the clip that was
    // stopped.
    const std::string stopped = state->hasMain ? state->main.clip : "";
    state->hasMain = false;
    state->clip.reset();
    // The pause ends with the main clip; one-shots it held play out from where they were.
    if (state->paused) {
        state->paused = false;
        for (Playback& shot : state->oneShots) {
            shot.Continue(_now);
        }
    }
    Record(AudioCallKind::Stop, source, *state, stopped, state->volume);
}

void RecordingAudioDevice::SetMute(AudioSourceId source, bool mute) {
    SourceState* state = Find(source);
    state->muted = mute;
    Record(AudioCallKind::SetMute, source, *state, state->hasMain ? state->main.clip : "",
           state->volume);
}

void RecordingAudioDevice::SetVolume(AudioSourceId source, float volume) {
    SourceState* state = Find(source);
    state->volume = volume;
    Record(AudioCallKind::SetVolume, source, *state, state->hasMain ? state->main.clip : "",
           volume);
}

void RecordingAudioDevice::SetLoop(AudioSourceId source, bool loop) {
    SourceState* state = Find(source);
    state->loop = loop;
    Playback& main = state->main;
    // A clip that has ended is not revived by turning the loop on, though the flag is stored
    // either way.
    if (state->hasMain && main.Sounding(_now) && main.length > 0.0) {
        // Ending a loop rounds up to a whole pass: with a 4 second clip at playhead 9, floor(9 /
        // 4) + 1 is 3 passes, so the end becomes 12. An end that is already finite is kept.
        if (loop) {
            main.end = FOREVER;
        } else if (main.end == FOREVER) {
            // The pass under way finishes; the next one does not begin.
            main.end = (std::floor(main.Playhead(_now) / main.length) + 1.0) * main.length;
        }
    }
    Record(AudioCallKind::SetLoop, source, *state, state->hasMain ? state->main.clip : "",
           state->volume);
}

bool RecordingAudioDevice::IsPlaying(AudioSourceId source) const {
    const SourceState* state = Find(source);
    // Only the main clip counts: a source sounding one-shots alone is not playing by this measure.
    return state->hasMain && !state->paused && state->main.Sounding(_now);
}

std::vector<AudioCall> RecordingAudioDevice::CallsOf(AudioCallKind kind,
                                                     AudioSourceId source) const {
    std::vector<AudioCall> found;
    for (const AudioCall& call : _calls) {
        if (call.kind == kind && (source == NO_AUDIO_SOURCE || call.source == source)) {
            found.push_back(call);
        }
    }
    return found;
}

int RecordingAudioDevice::CountPlays(std::string_view clip) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [clip](const AudioCall& c) {
        return (c.kind == AudioCallKind::Play || c.kind == AudioCallKind::PlayOneShot) &&
               c.clip == clip;
    }));
}

AudioSourceView RecordingAudioDevice::Source(AudioSourceId source) const {
    AudioSourceView view;
    const SourceState* state = Find(source);
    if (state->hasMain) {
        view.clip = state->main.clip;
        // The playhead stops at the end of a clip that is over: 4 seconds long and started 10
        // seconds ago, it shows 4. A looping clip has an infinite end, so its count runs on.
        view.playhead = std::min(state->main.Playhead(_now), state->main.end);
    }
    view.playing = IsPlaying(source);
    view.paused = state->paused;
    view.loop = state->loop;
    view.muted = state->muted;
    view.volume = state->volume;
    for (const Playback& shot : state->oneShots) {
        // Ended one-shots may still be in the list, which is cleaned only by Play, PlayOneShot and
        // Pause.
        if (shot.Sounding(_now)) {
            view.oneShots.push_back(shot.clip);
        }
    }
    return view;
}

std::string RecordingAudioDevice::PlayingClip(AudioSourceId source) const {
    return IsPlaying(source) ? Find(source)->main.clip : std::string();
}

bool RecordingAudioDevice::IsMuted(AudioSourceId source) const {
    const SourceState* state = Find(source);
    return state->muted;
}

}  // namespace engine
