// Music and sound effects, with the player's two stored switches.
#pragma once

#include "common/Sound.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"
#include "engine/audio/AudioSource.h"

class SoundManager : public engine::ComponentOf<SoundManager> {
  public:
    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_OFF = 0;
    static constexpr int MUSIC_ON = 1;
    static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
    static constexpr int SOUND_OFF = 0;
    static constexpr int SOUND_ON = 1;

    using MusicStatusChangedHandler = engine::Event<bool>::Handler;
    using SoundStatusChangedHandler = engine::Event<bool>::Handler;

    static SoundManager* Instance() { return _instance; }

    // Most plays of one sound at the same time; further plays are dropped.
    int maxSimultaneousSounds = 7;

    Sound menuMusic;
    Sound ingameMusic;
    Sound button;
    Sound birdChirp;
    Sound crash;
    Sound coin;
    Sound gameOver;
    Sound tick;
    Sound rewarded;
    Sound unlock;
    Sound addBaseScore;
    Sound addBonusScore;

    // The switch events start with no handler and are raised only when one exists.
    static inline engine::ProgramStatic<engine::Event<bool>> MusicStatusChanged;
    static inline engine::ProgramStatic<engine::Event<bool>> SoundStatusChanged;

    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioSource> specialSfxSource;  // may be left unset

    PlayingState musicState = PlayingState::Stopped;

    // A one-shot effect. With autoScaleVolume each play running alongside others of the same
    // sound is quieter: the second at half, the third at a third of maxVolumeScale.
    // `sound` must outlive the play (0.7 of its clip's length): pass the service's own sounds.
    void PlaySound(Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                   float maxVolumeScale = 1.0f);

    // Music plays whatever the switch says; a switched-off switch only mutes it.
    void PlayMusic(const Sound& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    // Dims the music while the game is paused, whatever plays or starts meanwhile; lifting the
    // duck gives back the level the music had.
    static constexpr float DUCKED_MUSIC_SCALE = 0.3f;
    void DuckMusic(bool ducked);
    bool IsMusicDucked() const { return _musicDucked; }

    bool IsMusicOff() const;
    void SetMusicOn(bool isOn);
    void ToggleMusic();
    bool IsSoundOff() const;
    void SetSoundOn(bool isOn);
    void ToggleSound();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<SoundManager*> _instance;
    bool _musicDucked = false;
    float _unduckedVolume = 1.0f;

    engine::Routine CRPlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                float maxVolumeScale);
};
