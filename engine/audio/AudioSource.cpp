// The AudioSource component over the engine's sound device.
#include "engine/audio/AudioSource.h"

#include <fmt/format.h>

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// Keeps the playback settings in the component and passes them to a device source that exists only
// between Awake and OnDestroy. The copy takes the settings but not the device or source id, so it
// opens its own when it wakes. Without a source, setters just store their value, and playback
// calls warn and do nothing.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      _clip(other._clip),
      _loop(other._loop),
      _volume(other._volume),
      _mute(other._mute) {}

// Hands over the settings made before waking. The clip is not among them, as Play passes it each
// time.
void AudioSource::Awake() {
    _device = Engine::Current().Service<AudioDevice>();
    UA_CHECK(_device, "provide an AudioDevice to the engine before the scene loads");
    _source = _device->CreateSource();
    _device->SetVolume(_source, _volume);
    _device->SetLoop(_source, _loop);
    _device->SetMute(_source, _mute);
}

void AudioSource::OnDestroy() {
    if (_device && _source != NO_AUDIO_SOURCE) _device->DestroySource(_source);
    // Cleared so that later calls see no source and leave the device alone.
    _source = NO_AUDIO_SOURCE;
    _device = nullptr;
}

// Also false after OnDestroy, which clears the id.
bool AudioSource::Ready(const char* operation) const {
    if (_source != NO_AUDIO_SOURCE) return true;
    // A real mixer refuses a channel that was never opened; say so instead of playing nothing
    // silently.
    Debug::LogWarning(fmt::format("AUDIO: {} on the source of \"{}\", which is not awake",
                                  operation, gameObject() ? gameObject()->name : std::string("?")));
    return false;
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_source != NO_AUDIO_SOURCE) _device->SetLoop(_source, loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_source != NO_AUDIO_SOURCE) _device->SetVolume(_source, volume);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_source != NO_AUDIO_SOURCE) _device->SetMute(_source, mute);
}

void AudioSource::Play() {
    if (!Ready("Play")) return;
    // Reads the clip now, so a SetClip since the last Play takes effect here.
    _device->Play(_source, _clip, _loop, _volume);
}

void AudioSource::Pause() {
    if (!Ready("Pause")) return;
    _device->Pause(_source);
}

void AudioSource::UnPause() {
    if (!Ready("UnPause")) return;
    _device->Resume(_source);
}

void AudioSource::Stop() {
    if (!Ready("Stop")) return;
    _device->Stop(_source);
}

// Leaves the main clip and its settings untouched.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!Ready("PlayOneShot")) return;
    _device->PlayOneShot(_source, std::move(oneShot), volumeScale);
}

// Asks without a warning, so it can be polled before Awake; a valid id implies the device pointer
// is set.
bool AudioSource::isPlaying() const {
    return _source != NO_AUDIO_SOURCE && _device->IsPlaying(_source);
}

}  // namespace engine
