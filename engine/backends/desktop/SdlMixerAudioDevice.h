// The real sound device on SDL_mixer, falling back to the dummy driver or to silence.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/MasterBus.h"
#include "engine/platform/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Each source owns one mixer channel for its main clip; one-shots take any free channel, and when
// none is left the pool grows (up to MAX_CHANNELS), after which the oldest one-shot gives way.
// Clips are converted to the device's format once and kept while anybody holds the clip; the
// clip's own floats are then let go.
//
// This device owns SDL's audio subsystem: the window code must not initialise SDL_INIT_AUDIO
// itself, or the fallback below cannot re-initialise it with another driver. Only one instance
// may be alive at a time, as SDL_mixer has one mixer per program.
class SdlMixerAudioDevice : public AudioDevice {
  public:
    struct Options {
        int frequency = 44100;
        int bufferFrames = 1024;  // about 23 ms at 44100 Hz
        int channels = 32;        // channels to start with
        // Tried in order when the default device does not open. Tests replace the list to reach
        // the silent path.
        std::vector<std::string> fallbackDrivers = {"dummy"};
    };
    enum class Output {
        Device,    // the driver SDL chose (or SDL_AUDIODRIVER named) opened
        Fallback,  // a fallback driver opened: the mixer runs, usually into nothing
        Silent,    // nothing opened: calls succeed and nothing plays
    };
    // What the post-mix tap saw. Peak and RMS are of full scale (1.0); the "since reset" peak
    // lets a test ask whether anything at all was heard over a span of buffers. The totals since
    // the device opened measure a whole session's mix (tools/mix measures a bot run with them).
    struct MixStats {
        float lastPeak = 0.0f;
        float lastRms = 0.0f;
        float peakSinceReset = 0.0f;
        uint64_t buffers = 0;  // buffers mixed since the device opened
        float peakSinceOpen = 0.0f;
        float rmsSinceOpen = 0.0f;
        uint64_t samplesSinceOpen = 0;
        uint64_t fullScaleSamples = 0;   // samples at the largest magnitude 16 bits hold
        float lowestLimiterGain = 1.0f;  // 1: the master bus's limiter never had to act
    };

    static constexpr int MAX_CHANNELS = 256;

    SdlMixerAudioDevice();
    explicit SdlMixerAudioDevice(Options options);
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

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
    void Update() override;

    Output GetOutput() const { return _output; }
    // The SDL driver in use ("" when silent).
    const std::string& DriverName() const { return _driver; }
    MixStats GetMixStats() const;
    void ResetMixPeak();
    int ChannelCount() const { return static_cast<int>(_channels.size()); }
    size_t CachedClipCount() const { return _cache.size(); }

    // Frames of the main clip mixed since its Play, counting every pass of a loop.
    uint64_t MainFramesPlayed(AudioSourceId source) const;

  private:
    // Counts the frames of a main clip as the mixer thread mixes them, and silences them past
    // the end of the last pass: main clips always play as an endless loop on their channel, so
    // that turning looping on or off mid-clip takes effect at exactly the end of a pass.
    struct MainTracker {
        uint64_t lengthFrames = 0;
        size_t bytesPerFrame = 4;
        std::atomic<bool> loop{false};
        std::atomic<uint64_t> played{0};
        std::atomic<bool> finished{false};
        uint64_t stopAt = UINT64_MAX;  // mixer thread only
    };
    // Written by the post-mix hook on the mixer thread.
    struct Tap {
        std::atomic<float> lastPeak{0.0f};
        std::atomic<float> lastRms{0.0f};
        std::atomic<float> peakSinceReset{0.0f};
        std::atomic<uint64_t> buffers{0};
        std::atomic<float> peakSinceOpen{0.0f};
        std::atomic<double> sumOfSquares{0.0};
        std::atomic<uint64_t> samples{0};
        std::atomic<uint64_t> fullScaleSamples{0};
        std::atomic<float> lowestLimiterGain{1.0f};
    };
    struct Source {
        int channel = -1;
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<MainTracker> tracker;
        bool hasMain = false;
        bool loop = false;
        bool paused = false;
        bool muted = false;
        float volume = 1.0f;
    };
    struct Channel {
        bool isMain = false;
        AudioSourceId owner = NO_AUDIO_SOURCE;
        float volumeScale = 1.0f;
        uint64_t startedAt = 0;                 // order of starts, to find the oldest one-shot
        std::shared_ptr<const AudioClip> clip;  // keeps a one-shot's clip alive while it sounds
        bool heldByPause = false;
    };
    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };

    static void PostMix(void* self, uint8_t* stream, int length);
    static void TrackMain(int channel, void* stream, int length, void* tracker);

    bool TryOpen(const char* driver, std::string& error);
    void Close();
    void LogSessionMix() const;
    Source* Find(AudioSourceId source);
    const Source* Find(AudioSourceId source) const;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int TakeFreeChannel();
    int GrowChannels();
    int ChannelVolume(const Source& source, float scale) const;
    void ApplyVolume(AudioSourceId id, const Source& source);
    void ContinueHeldOneShots(AudioSourceId id);
    void HaltMain(Source& source);
    void EvictUnusedChunks();

    Options _options;
    Output _output = Output::Silent;
    std::string _driver;
    bool _subsystemUp = false;
    int _deviceFrequency = 44100;
    uint16_t _deviceFormat = 0;
    int _deviceChannels = 1;

    std::map<AudioSourceId, Source> _sources;
    std::vector<Channel> _channels;
    std::unordered_map<const AudioClip*, CachedChunk> _cache;
    AudioSourceId _nextId = 1;
    uint64_t _startCounter = 0;
    uint64_t _updates = 0;
    bool _warnedFull = false;
    std::map<std::string, int> _oneShotsPlayed;  // by clip name, for the session's mix report
    Tap _tap;
    std::unique_ptr<MasterBus> _bus;  // the mixer thread's, from the device's opening on
};

}  // namespace engine
