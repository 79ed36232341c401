// Music and sound effects, with the player's two stored switches.
#include "ui/SoundManager.h"

#include "common/ServiceSingleton.h"
#include "engine/Check.h"
#include "engine/settings/PlayerPrefs.h"

using engine::PlayerPrefs;

// Plays music and effects and keeps the audio sources in step with two switches stored in
// PlayerPrefs. An effect runs as a routine that counts the current plays of its Sound, while music
// uses one source whose state is tracked in musicState. The switches work by muting and ducking
// works by volume, so neither undoes the other. Start needs bgmSource and sfxSource to be set,
// because it applies the stored switches to them.
void SoundManager::Awake() {
    BecomeServiceInstance(_instance, this);
}

void SoundManager::Start() {
    UA_CHECK(bgmSource && sfxSource, "set the SoundManager's bgmSource and sfxSource in the scene");
    // Applies the stored switches to the sources.
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
}

void SoundManager::OnDestroy() {
    ReleaseServiceInstance(_instance, this);
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                             float maxVolumeScale) {
    // The routine belongs to the service, so a scene load does not cut the count short.
    StartRoutine(CRPlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

engine::Routine SoundManager::CRPlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                          float maxVolumeScale) {
    // Tested before the count goes up, so a dropped play leaves it untouched and has nothing to
    // give back.
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
    ++sound.simultaneousPlayCount;
    float volume = maxVolumeScale;
    // The count already includes this play, so the divisor is at least 1.
    if (autoScaleVolume) volume /= static_cast<float>(sound.simultaneousPlayCount);
    engine::AudioSource* source =
        (isSpecialSound && specialSfxSource) ? specialSfxSource : sfxSource;
    source->PlayOneShot(sound.clip, volume);
    // The slot frees before the tail ends, so a new play may overlap the last fifth of an old one.
    const float hold = sound.clip ? 0.7f * static_cast<float>(sound.clip->Length()) : 0.0f;
    // A clip of 2 seconds holds its slot for 1.4 seconds; without a clip the hold is 0.
    co_await engine::Seconds{hold};
    --sound.simultaneousPlayCount;
}

void SoundManager::PlayMusic(const Sound& music, bool loop) {
    bgmSource->SetClip(music.clip);
    bgmSource->SetLoop(loop);
    bgmSource->Play();
    musicState = PlayingState::Playing;
}

void SoundManager::DuckMusic(bool ducked) {
    // Ducking twice would record the dimmed level as the one to restore. From 0.8 the first duck
    // gives 0.24; a second would save 0.24 and the music would never return to 0.8.
    if (ducked == _musicDucked) return;
    _musicDucked = ducked;
    if (ducked) {
        _unduckedVolume = bgmSource->volume();
        bgmSource->SetVolume(_unduckedVolume * DUCKED_MUSIC_SCALE);
    } else {
        bgmSource->SetVolume(_unduckedVolume);
    }
}

void SoundManager::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    bgmSource->Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    // Only paused music resumes, so stopped music is not started by this call.
    if (musicState != PlayingState::Paused) return;
    bgmSource->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    bgmSource->Stop();
    musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() const {
    return PlayerPrefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

bool SoundManager::IsSoundOff() const {
    return PlayerPrefs::GetInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_OFF;
}

// The preference and the mute are written even when nothing changes, which is how Start brings the
// source in line. The old value is read first so that the event is raised only on a real change.
void SoundManager::SetMusicOn(bool isOn) {
    const int before = PlayerPrefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON);
    const int after = isOn ? MUSIC_ON : MUSIC_OFF;
    PlayerPrefs::SetInt(MUSIC_PREF_KEY, after);
    bgmSource->SetMute(!isOn);
    if (before != after && MusicStatusChanged.HasHandlers()) MusicStatusChanged.Raise(isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
    const int before = PlayerPrefs::GetInt(SOUND_PREF_KEY, SOUND_ON);
    const int after = isOn ? SOUND_ON : SOUND_OFF;
    PlayerPrefs::SetInt(SOUND_PREF_KEY, after);
    sfxSource->SetMute(!isOn);
    if (specialSfxSource) specialSfxSource->SetMute(!isOn);
    if (before != after && SoundStatusChanged.HasHandlers()) SoundStatusChanged.Raise(isOn);
}

// Besides muting, this pauses the music, so switching it on again continues from where it stopped.
// If no music is playing, only the switch changes.
void SoundManager::ToggleMusic() {
    if (!IsMusicOff()) {
        SetMusicOn(false);
        PauseMusic();
    } else {
        SetMusicOn(true);
        ResumeMusic();
    }
}

void SoundManager::ToggleSound() {
    // Sound that is off now is to be on next, so the answer serves directly as the new state.
    SetSoundOn(IsSoundOff());
}
