// Sound through the browser's Web Audio, by way of emscripten's OpenAL.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace engine {

// Each source is an OpenAL source for its main clip and a few more for its one-shots; each clip
// becomes one buffer the first time it plays. Browsers keep a page's audio silent until the
// player first touches, clicks or presses a key; the audio context is resumed then, and what
// plays before it is not heard. A browser without Web Audio gives a device that plays nothing
// (an "AUDIO:" warning) and still keeps every source's state.
class WebAudioDevice final : public AudioDevice {
  public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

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
    // Gives back the voices of one-shots that have ended.
    void Update() override;

  private:
    struct Shot {
        unsigned voice = 0;
        float scale = 1.0f;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Source {
        unsigned voice = 0;  // the main clip's; 0 without a device
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        bool mute = false;
        bool loop = false;
        bool paused = false;
        std::vector<Shot> shots;
    };
    Source& Get(AudioSourceId source);
    const Source& Get(AudioSourceId source) const;
    unsigned Buffer(const std::shared_ptr<const AudioClip>& clip);
    void Apply(const Source& source);

    void* _device = nullptr;   // ALCdevice*
    void* _context = nullptr;  // ALCcontext*
    std::map<AudioSourceId, Source> _sources;
    AudioSourceId _next = 1;
    // The buffer of each clip, kept while the clip lives.
    std::map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, unsigned>> _buffers;
};

}  // namespace engine
