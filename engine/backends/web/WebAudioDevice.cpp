// OpenAL sources over Web Audio: a voice for the main clip, one a one-shot, one buffer a clip.
#include "engine/backends/web/WebAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/Check.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Plays clips through OpenAL while keeping each source's state on the game's side. A source has a
// lasting voice for its main clip and a temporary one for each one-shot; all of them draw their
// samples from a shared cache of buffers. Setters change the stored state, and Apply passes it on
// to the voices. Update has to be called regularly, because it is what frees the voices of
// finished one-shots. Without an audio context the voices stay 0 and the calls change only the
// stored state.
constexpr ALenum MONO_FLOAT32 = 0x10010;  // emscripten's float extension

// A paused voice counts as sounding, so Update does not throw away a one-shot that is to be
// resumed.
bool Sounding(unsigned voice) {
    if (voice == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

}  // namespace

WebAudioDevice::WebAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // On failure whatever was opened is released, context before device, and both members stay
    // null.
    if (context == nullptr || !alcMakeContextCurrent(context)) {
        Debug::LogWarning("AUDIO: this browser has no Web Audio; the game is silent");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return;
    }
    _device = device;
    _context = context;
}

WebAudioDevice::~WebAudioDevice() {
    while (!_sources.empty()) DestroySource(_sources.begin()->first);
    // The sources went first, since OpenAL refuses to delete a buffer that a source still uses.
    for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.second);
    if (_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
    }
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

WebAudioDevice::Source& WebAudioDevice::Get(AudioSourceId source) {
    const auto it = _sources.find(source);
    UA_CHECK(it != _sources.end(), "an audio source that was never created or was destroyed");
    return it->second;
}

const WebAudioDevice::Source& WebAudioDevice::Get(AudioSourceId source) const {
    const auto it = _sources.find(source);
    UA_CHECK(it != _sources.end(), "an audio source that was never created or was destroyed");
    return it->second;
}

// Clips are known by address, and an address can be used again once its clip is gone. The weak
// pointer tells the two cases apart: if it has expired, the old buffer is dropped and a new one
// filled.
unsigned WebAudioDevice::Buffer(const std::shared_ptr<const AudioClip>& clip) {
    const auto it = _buffers.find(clip.get());
    if (it != _buffers.end() && !it->second.first.expired()) return it->second.second;
    if (it != _buffers.end()) {
        alDeleteBuffers(1, &it->second.second);  // a dead clip's, at the same address
        _buffers.erase(it);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<float>& samples = clip->Samples();
    alBufferData(buffer, MONO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(float)), clip->SampleRate());
    _buffers[clip.get()] = {clip, buffer};
    return buffer;
}

// Mute only zeroes the gain and leaves the volume stored, so unmuting brings it back. A one-shot's
// own scale multiplies the source's volume: 0.5 with a scale of 0.8 plays at 0.4.
void WebAudioDevice::Apply(const Source& source) {
    const float gain = source.mute ? 0.0f : source.volume;
    if (source.voice) {
        alSourcef(source.voice, AL_GAIN, gain);
        alSourcei(source.voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    }
    for (const Shot& shot : source.shots) alSourcef(shot.voice, AL_GAIN, gain * shot.scale);
}

// Ids count up from 1 and are not reused, and a source is registered even without a context, so
// its later calls find it.
AudioSourceId WebAudioDevice::CreateSource() {
    const AudioSourceId id = _next++;
    Source& source = _sources[id];
    if (_context) {
        ALuint voice = 0;
        alGenSources(1, &voice);
        source.voice = voice;
    }
    return id;
}

void WebAudioDevice::DestroySource(AudioSourceId id) {
    Source& source = Get(id);
    if (source.voice) {
        alSourceStop(source.voice);
        alDeleteSources(1, &source.voice);
    }
    for (Shot& shot : source.shots) {
        alSourceStop(shot.voice);
        alDeleteSources(1, &shot.voice);
    }
    _sources.erase(id);
}

void WebAudioDevice::Play(AudioSourceId id, std::shared_ptr<const AudioClip> clip, bool loop,
                          float volume) {
    Source& source = Get(id);
    source.volume = volume;
    source.loop = loop;
    source.paused = false;
    source.clip = std::move(clip);
    if (!source.voice) return;
    // The voice must be stopped and its old buffer detached before another is set, as OpenAL
    // rejects a buffer change on a playing source. With a null clip it stays that way, silent.
    alSourceStop(source.voice);
    alSourcei(source.voice, AL_BUFFER, 0);
    Apply(source);
    if (!source.clip) return;
    alSourcei(source.voice, AL_BUFFER, static_cast<ALint>(Buffer(source.clip)));
    alSourcePlay(source.voice);
}

void WebAudioDevice::PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip,
                                 float volumeScale) {
    Source& source = Get(id);
    if (!clip) {
        Debug::LogWarning("AUDIO: a one-shot without a clip is not played");
        return;
    }
    if (!_context) return;
    Shot shot;
    alGenSources(1, &shot.voice);
    shot.scale = volumeScale;
    shot.clip = std::move(clip);
    alSourcei(shot.voice, AL_BUFFER, static_cast<ALint>(Buffer(shot.clip)));
    // Stored before Apply so that the new voice has its gain before it starts. The stored shot
    // also holds the clip, which keeps its buffer from being replaced while it sounds.
    source.shots.push_back(shot);
    Apply(source);
    alSourcePlay(shot.voice);
}

// `paused` is set only if the main clip was really playing, so Resume does not start one that had
// ended or never begun.
void WebAudioDevice::Pause(AudioSourceId id) {
    Source& source = Get(id);
    const bool mainPlays = source.voice && Sounding(source.voice) && !source.paused;
    if (!mainPlays && source.shots.empty()) return;
    if (mainPlays) {
        alSourcePause(source.voice);
        source.paused = true;
    }
    for (const Shot& shot : source.shots) alSourcePause(shot.voice);
}

void WebAudioDevice::Resume(AudioSourceId id) {
    Source& source = Get(id);
    if (source.paused) {
        alSourcePlay(source.voice);
        source.paused = false;
    }
    for (const Shot& shot : source.shots) {
        // One-shots have no flag of their own; OpenAL's state picks out the paused ones, as
        // playing a voice that already plays would start it over.
        ALint state = AL_STOPPED;
        alGetSourcei(shot.voice, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(shot.voice);
    }
}

// Ends the main clip only and releases it; one-shots already started are left as they are.
void WebAudioDevice::Stop(AudioSourceId id) {
    Source& source = Get(id);
    source.paused = false;
    source.clip.reset();
    if (source.voice) alSourceStop(source.voice);
}

void WebAudioDevice::SetMute(AudioSourceId id, bool mute) {
    Source& source = Get(id);
    source.mute = mute;
    Apply(source);
}

void WebAudioDevice::SetVolume(AudioSourceId id, float volume) {
    Source& source = Get(id);
    source.volume = volume;
    Apply(source);
}

void WebAudioDevice::SetLoop(AudioSourceId id, bool loop) {
    Source& source = Get(id);
    source.loop = loop;
    Apply(source);
}

// Speaks of the main clip alone: one-shots do not count, and a paused clip is not playing.
bool WebAudioDevice::IsPlaying(AudioSourceId id) const {
    const Source& source = Get(id);
    if (!source.voice || source.paused || !source.clip) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source.voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// A voice that is neither playing nor paused is given back, and its shot lets go of the clip.
void WebAudioDevice::Update() {
    for (auto& [id, source] : _sources) {
        std::erase_if(source.shots, [](Shot& shot) {
            if (Sounding(shot.voice)) return false;
            alDeleteSources(1, &shot.voice);
            return true;
        });
    }
}

}  // namespace engine
