// The real sound device on SDL_mixer.
#include "engine/backends/desktop/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Check.h"
#include "engine/Log.h"

namespace engine {

namespace {
// SDL_mixer keeps one mixer per program; two devices would fight over it.
bool gDeviceAlive = false;

// Channels are added in blocks, so a burst of one-shots does not resize the mixer for each sound:
// 8 becomes 24, then 40, until MAX_CHANNELS caps it.
constexpr int GROW_BY = 16;
// Counted in calls of Update, not in time: at 60 calls a second the cache is swept every 2
// seconds.
constexpr uint64_t EVICT_EVERY_UPDATES = 120;
}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice() : SdlMixerAudioDevice(Options{}) {}

// Tries SDL's own choice of driver first, then the fallbacks in their order, stopping at the first
// that opens. When none does, the object stays usable: sources can be created and driven, but no
// channel or bus exists and nothing is mixed.
SdlMixerAudioDevice::SdlMixerAudioDevice(Options options) : _options(std::move(options)) {
    UA_CHECK(!gDeviceAlive, "close the open sound device before opening another");
    gDeviceAlive = true;

    std::string firstError;
    if (TryOpen(nullptr, firstError)) {
        _output = Output::Device;
    } else {
        std::string fallbackErrors;
        for (const std::string& driver : _options.fallbackDrivers) {
            std::string error;
            if (TryOpen(driver.c_str(), error)) {
                _output = Output::Fallback;
                break;
            }
            fallbackErrors += (fallbackErrors.empty() ? "" : "; ") + driver + ": " + error;
        }
        if (_output == Output::Fallback) {
            Debug::LogWarning("AUDIO: no sound device opened (" + firstError +
                              "); mixing on the '" + _driver +
                              "' driver instead, so nothing is heard");
        } else {
            Debug::LogWarning("AUDIO: no sound device opened (" + firstError +
                              ") and no fallback either (" + fallbackErrors + "); running silent");
        }
    }
    if (_output == Output::Silent) {
        // _channels stays empty and _bus unset from here on, so code that reaches for either must
        // first rule out Silent.
        return;
    }

    const int channels = std::clamp(_options.channels, 1, MAX_CHANNELS);
    Mix_AllocateChannels(channels);
    // Every channel is handed out by this class; none is left for SDL_mixer's own choosing.
    Mix_ReserveChannels(channels);
    _channels.resize(static_cast<size_t>(channels));
    // The bus must exist before the hook is installed, since PostMix uses it from the audio thread
    // as soon as the next buffer is mixed.
    _bus = std::make_unique<MasterBus>(_deviceFrequency);
    Mix_SetPostMix(&SdlMixerAudioDevice::PostMix, this);
    // SDL_mixer marks a paused channel with the SDL tick count of the pause, and a count of 0
    // reads as "not paused": a pause within SDL's first millisecond would be lost.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    if (_output == Output::Device) {
        Debug::Log("AUDIO: playing through the '" + _driver + "' driver");
    }
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Close();
    gDeviceAlive = false;
}

// Starts SDL audio and opens the mixer on one driver, with null leaving the choice to SDL. A
// failure fills error and leaves the subsystem released, so the next driver can be tried from the
// start.
bool SdlMixerAudioDevice::TryOpen(const char* driver, std::string& error) {
    if (driver != nullptr) {
        // A hint with override beats the SDL_AUDIODRIVER environment variable, which may be the
        // very thing that failed; it is reset at once so it cannot leak into a later device.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver != nullptr) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (initialised != 0) {
        error = SDL_GetError();
        return false;
    }
    // Every clip is mono and nothing is panned, so the mix is mono too: each converted clip is
    // half the size it would be in stereo, and the system plays the one channel on both sides.
    if (Mix_OpenAudioDevice(_options.frequency, AUDIO_S16SYS, 1, _options.bufferFrames, nullptr,
                            0) != 0) {
        error = Mix_GetError();
        // SDL counts subsystem starts and picks a driver only when audio really starts, so this
        // one must be given back before another driver can be chosen.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Clips are converted to, and frames counted in, the format the mixer reports, not the one
    // that was asked for.
    Mix_QuerySpec(&frequency, &format, &channels);
    _deviceFrequency = frequency;
    _deviceFormat = format;
    _deviceChannels = channels;
    const char* name = SDL_GetCurrentAudioDriver();
    _driver = name != nullptr ? name : "";
    // Close goes by this flag, so it is set only once both the subsystem and the mixer are open.
    _subsystemUp = true;
    return true;
}

void SdlMixerAudioDevice::Close() {
    // Covers a device that never opened as well as a second call.
    if (!_subsystemUp) {
        return;
    }
    // Once the hook is out, the audio thread no longer changes the totals that LogSessionMix
    // reads, and PostMix cannot run on an object being torn down.
    Mix_SetPostMix(nullptr, nullptr);
    LogSessionMix();
    Mix_HaltChannel(-1);
    // The chunks borrow their samples from the cache entries, so each chunk is freed before the
    // entries go.
    for (auto& [clip, cached] : _cache) {
        Mix_FreeChunk(cached.chunk);
    }
    _cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemUp = false;
}

// SDL_mixer calls this on the audio thread with each finished buffer. The bus changes the samples
// in place first and the measuring follows, so the figures describe what is sent to the device.
// They are published through _tap, from which GetMixStats reads them.
void SdlMixerAudioDevice::PostMix(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlMixerAudioDevice*>(self);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    // length is in bytes: 2048 bytes are 1024 samples, which in mono are also 1024 frames.
    const size_t count = static_cast<size_t>(length) / sizeof(int16_t);
    // The channels were mixed at the master bus's headroom; it brings them back to level.
    device->_bus->Process(samples, count / static_cast<size_t>(device->_deviceChannels),
                          device->_deviceChannels);
    int peak = 0;
    double sum = 0.0;
    uint64_t fullScale = 0;
    for (size_t i = 0; i < count; ++i) {
        const int s = samples[i];
        peak = std::max(peak, std::abs(s));
        // Both -32767 and -32768 count, so the two signs reach full scale at the same distance
        // from zero.
        if (s >= 32767 || s <= -32767) ++fullScale;
        sum += static_cast<double>(s) * s;
    }
    // Dividing by 32768 maps 16384 to 0.5; a positive peak of 32767 stays just below 1.
    const float peakLevel = static_cast<float>(peak) / 32768.0f;
    const float rms =
        count > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(count)) / 32768.0)
                  : 0.0f;
    Tap& tap = device->_tap;
    tap.lastPeak.store(peakLevel);
    tap.lastRms.store(rms);
    if (peakLevel > tap.peakSinceReset.load()) {
        tap.peakSinceReset.store(peakLevel);
    }
    tap.buffers.fetch_add(1);
    // Only this thread writes the totals, so a load and a store cannot lose an update.
    tap.peakSinceOpen.store(std::max(tap.peakSinceOpen.load(), peakLevel));
    // Kept in raw sample units; GetMixStats divides by 32768 after taking the root.
    tap.sumOfSquares.store(tap.sumOfSquares.load() + sum);
    tap.samples.fetch_add(count);
    tap.fullScaleSamples.fetch_add(fullScale);
    tap.lowestLimiterGain.store(device->_bus->LowestGain());
}

void SdlMixerAudioDevice::LogSessionMix() const {
    const MixStats stats = GetMixStats();
    if (stats.samplesSinceOpen == 0) return;
    // A level of 0 has no logarithm, so silence is reported as -999. A level of 0.5 gives about
    // -6.02.
    const auto dB = [](float level) {
        return level > 0.0f ? 20.0 * std::log10(static_cast<double>(level)) : -999.0;
    };
    // The total counts the samples of all channels, so both factors are needed: 96000 samples at
    // 48000 Hz in mono are 2 seconds.
    const double seconds = static_cast<double>(stats.samplesSinceOpen) /
                           (static_cast<double>(_deviceFrequency) * _deviceChannels);
    Debug::Log(fmt::format(
        "AUDIO: mixed {:.1f} s: peak {:.2f} dBFS, loudness {:.2f} dBFS RMS, {} samples at full "
        "scale",
        seconds, dB(stats.peakSinceOpen), dB(stats.rmsSinceOpen), stats.fullScaleSamples));
    // The sign is turned so that the cut reads as a positive number: a lowest gain of 0.5 prints
    // as 6.02 dB.
    Debug::Log(
        fmt::format("AUDIO: the limiter cut at most {:.2f} dB", -dB(stats.lowestLimiterGain)));
    std::string plays;
    for (const auto& [name, count] : _oneShotsPlayed) {
        plays += fmt::format("{}{} {}", plays.empty() ? "" : ", ", name, count);
    }
    Debug::Log("AUDIO: one-shots played: " + (plays.empty() ? std::string("none") : plays));
}

// Runs on the audio thread as an effect of a source's main channel. Play repeats the chunk
// endlessly, and this hook counts the frames and silences what lies beyond the last pass, so
// looping can be switched during playback without a restart. After the start the other threads
// write only the loop flag, while played, finished and stopAt are written here.
void SdlMixerAudioDevice::TrackMain(int /*channel*/, void* stream, int length, void* data) {
    auto* tracker = static_cast<MainTracker*>(data);
    auto* bytes = static_cast<uint8_t*>(stream);
    const uint64_t frames = static_cast<uint64_t>(length) / tracker->bytesPerFrame;
    const uint64_t played = tracker->played.load();
    // played is left as it is, so the count stands still once the clip has ended.
    if (tracker->finished.load()) {
        std::memset(bytes, 0, static_cast<size_t>(length));
        return;
    }
    // With 1000 frames in the clip and 2300 played when looping goes off, stopAt becomes (2300 /
    // 1000 + 1) * 1000 = 3000, the end of the third pass, and is then kept. Switching looping on
    // again before that point lifts the stop; after finished is set this line is no longer
    // reached, so an ended clip does not come back.
    if (tracker->loop.load()) {
        tracker->stopAt = UINT64_MAX;
    } else if (tracker->stopAt == UINT64_MAX && tracker->lengthFrames > 0) {
        // Looping went off: the pass under way is the last.
        tracker->stopAt = (played / tracker->lengthFrames + 1) * tracker->lengthFrames;
    }
    // With the stop at 3000, 2800 frames played and a buffer of 512, the first 200 frames stay and
    // the other 312 are cleared. A buffer that ends exactly on the stop clears nothing but still
    // sets finished.
    if (played + frames >= tracker->stopAt) {
        const uint64_t audible = tracker->stopAt > played ? tracker->stopAt - played : 0;
        const size_t from = static_cast<size_t>(audible) * tracker->bytesPerFrame;
        std::memset(bytes + from, 0, static_cast<size_t>(length) - from);
        tracker->finished.store(true);
    }
    // The buffer counts in full even when its tail was cleared, so the total can pass stopAt.
    tracker->played.store(played + frames);
}

// Each value is loaded on its own while the audio thread may be storing, so the figures can come
// from neighbouring buffers. With no samples yet the loudness keeps its default, which avoids
// dividing by zero.
SdlMixerAudioDevice::MixStats SdlMixerAudioDevice::GetMixStats() const {
    MixStats stats{_tap.lastPeak.load(), _tap.lastRms.load(), _tap.peakSinceReset.load(),
                   _tap.buffers.load()};
    stats.peakSinceOpen = _tap.peakSinceOpen.load();
    stats.samplesSinceOpen = _tap.samples.load();
    stats.fullScaleSamples = _tap.fullScaleSamples.load();
    stats.lowestLimiterGain = _tap.lowestLimiterGain.load();
    if (stats.samplesSinceOpen > 0) {
        stats.rmsSinceOpen = static_cast<float>(
            std::sqrt(_tap.sumOfSquares.load() / static_cast<double>(stats.samplesSinceOpen)) /
            32768.0);
    }
    return stats;
}

// Restarts only this peak; the totals kept since opening go on.
void SdlMixerAudioDevice::ResetMixPeak() {
    _tap.peakSinceReset.store(0.0f);
}

// The public calls that take an id look it up here before they test for Silent, so a wrong id is
// caught even on a machine without sound.
SdlMixerAudioDevice::Source* SdlMixerAudioDevice::Find(AudioSourceId source) {
    auto it = _sources.find(source);
    UA_CHECK(it != _sources.end(),
             "create an audio source with CreateSource before using it, and stop using it once it "
             "is destroyed");
    return &it->second;
}

const SdlMixerAudioDevice::Source* SdlMixerAudioDevice::Find(AudioSourceId source) const {
    // The other overload changes nothing, so the cast only shares its check, and the result is
    // const again.
    return const_cast<SdlMixerAudioDevice*>(this)->Find(source);
}

// Returns the clip's chunk, converting it on first use, or null with a warning when that fails.
// The key is the clip's address, which no other clip can take over while the entry holds its
// shared pointer.
Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = _cache.find(clip.get()); it != _cache.end()) {
        return it->second.chunk;
    }

    // The clip enters the mixer at the master bus's headroom, converted by the bus's own rule so
    // that an offline mixdown hears exactly these samples.
    std::vector<int16_t> samples;
    samples.reserve(clip->SampleCount());
    for (float sample : clip->Samples()) samples.push_back(MasterBus::ToMixerSample(sample));
    SDL_AudioCVT cvt;
    // The result has three cases: negative is an error, 0 means the samples already fit the
    // device, and 1 means SDL_ConvertAudio has to run.
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->SampleRate(), _deviceFormat,
                                        static_cast<Uint8>(_deviceChannels), _deviceFrequency);
    if (built < 0) {
        Debug::LogWarning("AUDIO: cannot convert clip '" + clip->Name() + "': " + SDL_GetError());
        return nullptr;
    }
    CachedChunk cached;
    cached.clip = clip;
    const size_t inputBytes = samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest stage, len_mult times the
    // input.
    cached.data.resize(inputBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(cached.data.data(), samples.data(), inputBytes);
    size_t outputBytes = inputBytes;
    if (built > 0) {
        cvt.buf = cached.data.data();
        cvt.len = static_cast<int>(inputBytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Debug::LogWarning("AUDIO: cannot convert clip '" + clip->Name() +
                              "': " + SDL_GetError());
            return nullptr;
        }
        outputBytes = static_cast<size_t>(cvt.len_cvt);
    }
    // Trimmed before the chunk is made: shrink_to_fit may move the bytes, and Mix_QuickLoad_RAW
    // keeps the pointer it is given without copying.
    cached.data.resize(outputBytes);
    cached.data.shrink_to_fit();
    cached.chunk = Mix_QuickLoad_RAW(cached.data.data(), static_cast<Uint32>(outputBytes));
    if (cached.chunk == nullptr) {
        Debug::LogWarning("AUDIO: cannot load clip '" + clip->Name() + "': " + Mix_GetError());
        return nullptr;
    }
    // The chunk is the sound from now on: while anybody can play the clip again the chunk stays,
    // so the floats are not needed twice.
    clip->ReleaseSamples();
    Mix_Chunk* chunk = cached.chunk;
    // The move hands over the sample storage without relocating it, so the chunk's pointer still
    // holds inside the cache.
    _cache.emplace(clip.get(), std::move(cached));
    return chunk;
}

// Returns the first new channel, whose index is the old count: growing from 8 to 24 returns 8. At
// the limit it returns -1. _channels grows with the mixer so that an index means the same in both,
// and the resize can move its entries, so a Channel reference taken earlier must not be used
// afterwards.
int SdlMixerAudioDevice::GrowChannels() {
    const int before = ChannelCount();
    if (before >= MAX_CHANNELS) {
        return -1;
    }
    const int after = std::min(MAX_CHANNELS, before + GROW_BY);
    Mix_AllocateChannels(after);
    Mix_ReserveChannels(after);
    _channels.resize(static_cast<size_t>(after));
    return before;
}

// A main channel is passed over even when idle, so it is there when its source calls Play.
// SDL_mixer reports a paused channel as playing, so held one-shots are not overwritten either. The
// result is -1 when all are taken and no more can be added.
int SdlMixerAudioDevice::TakeFreeChannel() {
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        if (!_channels[static_cast<size_t>(ch)].isMain && Mix_Playing(ch) == 0) {
            return ch;
        }
    }
    return GrowChannels();
}

int SdlMixerAudioDevice::ChannelVolume(const Source& source, float scale) const {
    // source.volume is left alone, so unmuting brings the old level back.
    if (source.muted) {
        return 0;
    }
    // The bus's step goes to Mix_Volume unchanged, so both scales must have the same top.
    static_assert(MasterBus::VOLUME_STEPS == MIX_MAX_VOLUME);
    return MasterBus::VolumeSteps(source.volume * scale);
}

// Brings a change of volume or mute to sounds already playing. Each one-shot keeps its own scale:
// a source at 0.5 with a scale of 0.5 plays at 0.25.
void SdlMixerAudioDevice::ApplyVolume(AudioSourceId id, const Source& source) {
    if (source.channel >= 0) {
        Mix_Volume(source.channel, ChannelVolume(source, 1.0f));
    }
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        const Channel& c = _channels[static_cast<size_t>(ch)];
        // A one-shot's entry keeps its owner after the sound ends, so the channel is also asked
        // whether it still plays.
        if (!c.isMain && c.owner == id && Mix_Playing(ch) != 0) {
            Mix_Volume(ch, ChannelVolume(source, c.volumeScale));
        }
    }
}

// Play and Stop need this as well as Resume: both end a source's pause, and one-shots left held
// would never finish or free their channels.
void SdlMixerAudioDevice::ContinueHeldOneShots(AudioSourceId id) {
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        Channel& c = _channels[static_cast<size_t>(ch)];
        if (!c.isMain && c.owner == id && c.heldByPause) {
            Mix_Resume(ch);
            c.heldByPause = false;
        }
    }
}

// The channel stays reserved for the source and the tracker stays in place, so MainFramesPlayed
// still answers after the clip has stopped.
void SdlMixerAudioDevice::HaltMain(Source& source) {
    if (source.channel >= 0) {
        Mix_HaltChannel(source.channel);
    }
    source.hasMain = false;
}

AudioSourceId SdlMixerAudioDevice::CreateSource() {
    // Ids only count up, so the id of a destroyed source fails in Find and does not reach a newer
    // source.
    const AudioSourceId id = _nextId++;
    Source& source = _sources[id];
    if (_output == Output::Silent) {
        return id;
    }
    // The channel belongs to the source until DestroySource. A source that gets none can still
    // play one-shots, which take their channels separately.
    const int ch = TakeFreeChannel();
    if (ch < 0) {
        Debug::LogWarning("AUDIO: no mixer channel left for source " + std::to_string(id) +
                          "; its main clip will not be heard");
        return id;
    }
    Channel& c = _channels[static_cast<size_t>(ch)];
    c = Channel{};
    c.isMain = true;
    c.owner = id;
    source.channel = ch;
    return id;
}

void SdlMixerAudioDevice::DestroySource(AudioSourceId id) {
    Source* source = Find(id);
    if (_output != Output::Silent) {
        // The tracker belongs to the source and the audio thread uses it through the hook, so the
        // channel must be halted before the source is erased.
        HaltMain(*source);
        for (int ch = 0; ch < ChannelCount(); ++ch) {
            Channel& c = _channels[static_cast<size_t>(ch)];
            if (c.owner != id) {
                continue;
            }
            if (!c.isMain) {
                Mix_HaltChannel(ch);
            }
            // Clearing the entry also clears isMain, which puts the main channel back among those
            // TakeFreeChannel may hand out.
            c = Channel{};
        }
    }
    _sources.erase(id);
}

// Replaces the source's main clip and ends its pause, letting held one-shots go on. A null or
// empty clip stops the old one and starts nothing. Loop and volume are stored in every case.
void SdlMixerAudioDevice::Play(AudioSourceId id, std::shared_ptr<const AudioClip> clip, bool loop,
                               float volume) {
    Source* source = Find(id);
    source->loop = loop;
    source->volume = volume;
    source->clip = std::move(clip);
    if (_output == Output::Silent) {
        return;
    }
    HaltMain(*source);
    if (source->paused) {
        source->paused = false;
        ContinueHeldOneShots(id);
    }
    if (source->clip == nullptr || source->clip->SampleCount() == 0 || source->channel < 0) {
        return;
    }
    Mix_Chunk* chunk = ChunkFor(source->clip);
    if (chunk == nullptr) {
        return;
    }

    // HaltMain took the channel (and its old hook) out of the mixer, so the tracker can be
    // replaced without the mixer thread looking at it.
    source->tracker = std::make_unique<MainTracker>();
    // For 16-bit mono this is 16 / 8 * 1 = 2 bytes, so a chunk of 96000 bytes has 48000 frames.
    // They are frames at the device's rate, not the clip's.
    source->tracker->bytesPerFrame =
        static_cast<size_t>(SDL_AUDIO_BITSIZE(_deviceFormat) / 8 * _deviceChannels);
    source->tracker->lengthFrames = chunk->alen / source->tracker->bytesPerFrame;
    source->tracker->loop.store(loop);
    // The hook goes in after the halt, which drops a channel's effects, and before the start, so
    // that no buffer plays uncounted.
    Mix_UnregisterAllEffects(source->channel);
    Mix_RegisterEffect(source->channel, &SdlMixerAudioDevice::TrackMain, nullptr,
                       source->tracker.get());
    Mix_Volume(source->channel, ChannelVolume(*source, 1.0f));
    // The -1 repeats the chunk without end even for a clip meant to play once; TrackMain decides
    // where the sound stops.
    if (Mix_PlayChannel(source->channel, chunk, -1) < 0) {
        Debug::LogWarning("AUDIO: cannot play '" + source->clip->Name() + "': " + Mix_GetError());
        return;
    }
    Mix_Resume(source->channel);
    source->hasMain = true;
}

void SdlMixerAudioDevice::PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip,
                                      float volumeScale) {
    Source* source = Find(id);
    if (clip == nullptr) {
        Debug::LogWarning("AUDIO: PlayOneShot without a clip is ignored");
        return;
    }
    if (_output == Output::Silent || clip->SampleCount() == 0) {
        return;
    }
    // Converted before a channel is taken, so a clip that fails cuts off no other sound.
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) {
        return;
    }
    int ch = TakeFreeChannel();
    if (ch < 0) {
        // Every channel sounds: the oldest one-shot makes room, as the ear misses it least.
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < ChannelCount(); ++i) {
            const Channel& c = _channels[static_cast<size_t>(i)];
            if (!c.isMain && c.startedAt < oldest) {
                oldest = c.startedAt;
                ch = i;
            }
        }
        // Main channels are not candidates, so ch is still -1 when there is no one-shot to cut.
        if (ch < 0) {
            return;
        }
        if (!_warnedFull) {
            Debug::LogWarning("AUDIO: all mixer channels busy; the oldest one-shot is cut");
            _warnedFull = true;
        }
        Mix_HaltChannel(ch);
    }
    ++_oneShotsPlayed[clip->Name()];
    // Taken only now, because TakeFreeChannel may have moved the entries of _channels.
    Channel& c = _channels[static_cast<size_t>(ch)];
    c = Channel{};
    c.owner = id;
    c.volumeScale = volumeScale;
    // A running count, not a time, so no two one-shots tie when the oldest is sought.
    c.startedAt = ++_startCounter;
    // This reference keeps the clip's use count above 1, so EvictUnusedChunks cannot free the
    // chunk while it sounds.
    c.clip = std::move(clip);
    Mix_Volume(ch, ChannelVolume(*source, volumeScale));
    if (Mix_PlayChannel(ch, chunk, 0) < 0) {
        Debug::LogWarning("AUDIO: cannot play '" + c.clip->Name() + "': " + Mix_GetError());
        c = Channel{};
        return;
    }
    Mix_Resume(ch);
}

// Holds the main clip and the one-shots sounding at this moment. The source counts as paused only
// if something was held, so pausing a quiet source changes nothing.
void SdlMixerAudioDevice::Pause(AudioSourceId id) {
    Source* source = Find(id);
    if (_output == Output::Silent || source->paused) {
        return;
    }
    bool held = false;
    // IsPlaying is false for a paused source, so it must be asked before the flag is set.
    if (IsPlaying(id)) {
        Mix_Pause(source->channel);
        held = true;
    }
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        Channel& c = _channels[static_cast<size_t>(ch)];
        if (!c.isMain && c.owner == id && Mix_Playing(ch) != 0) {
            Mix_Pause(ch);
            c.heldByPause = true;
            held = true;
        }
    }
    source->paused = held;
}

void SdlMixerAudioDevice::Resume(AudioSourceId id) {
    Source* source = Find(id);
    if (!source->paused) {
        return;
    }
    source->paused = false;
    if (source->hasMain) {
        Mix_Resume(source->channel);
    }
    ContinueHeldOneShots(id);
}

// Ends the main clip only. One-shots play on, and those held by a pause are resumed. Dropping the
// clip lets its chunk be evicted once nobody else holds it.
void SdlMixerAudioDevice::Stop(AudioSourceId id) {
    Source* source = Find(id);
    source->clip.reset();
    if (_output == Output::Silent) {
        return;
    }
    HaltMain(*source);
    if (source->paused) {
        source->paused = false;
        ContinueHeldOneShots(id);
    }
}

void SdlMixerAudioDevice::SetMute(AudioSourceId id, bool mute) {
    Source* source = Find(id);
    source->muted = mute;
    if (_output != Output::Silent) {
        ApplyVolume(id, *source);
    }
}

void SdlMixerAudioDevice::SetVolume(AudioSourceId id, float volume) {
    Source* source = Find(id);
    source->volume = volume;
    if (_output != Output::Silent) {
        ApplyVolume(id, *source);
    }
}

void SdlMixerAudioDevice::SetLoop(AudioSourceId id, bool loop) {
    Source* source = Find(id);
    source->loop = loop;
    // The tracker picks this up at its next buffer. Without a running main clip only the stored
    // value changes, and Play sets it anew.
    if (source->hasMain && source->tracker) {
        source->tracker->loop.store(loop);
    }
}

// Mix_Playing alone would not do: after the clip's end its channel keeps running until the next
// Update, and a paused channel counts as playing.
bool SdlMixerAudioDevice::IsPlaying(AudioSourceId id) const {
    const Source* source = Find(id);
    return source->hasMain && !source->paused && source->tracker &&
           !source->tracker->finished.load() && Mix_Playing(source->channel) != 0;
}

// Counted at the device's rate from the latest start, through all passes of a loop, and 0 before
// anything has played.
uint64_t SdlMixerAudioDevice::MainFramesPlayed(AudioSourceId id) const {
    const Source* source = Find(id);
    return source->tracker ? source->tracker->played.load() : 0;
}

void SdlMixerAudioDevice::Update() {
    if (_output == Output::Silent) {
        return;
    }
    for (auto& [id, source] : _sources) {
        // A main clip that reached its end plays silence on its channel until it is halted here.
        if (source.hasMain && source.tracker && source.tracker->finished.load()) {
            HaltMain(source);
        }
    }
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        Channel& c = _channels[static_cast<size_t>(ch)];
        // SDL_mixer ends one-shots by itself, so their clips are let go here; until then they
        // count as in use and their chunks stay.
        if (!c.isMain && c.clip && Mix_Playing(ch) == 0) {
            c.clip.reset();
        }
    }
    // Swept after the loop above, so clips released in this call can go at once.
    if (++_updates % EVICT_EVERY_UPDATES == 0) {
        EvictUnusedChunks();
    }
}

void SdlMixerAudioDevice::EvictUnusedChunks() {
    // A clip only the cache still holds cannot be played again, so its chunk goes.
    for (auto it = _cache.begin(); it != _cache.end();) {
        // The cache's own reference makes the count 1, so any source, one-shot or caller holding
        // the clip raises it to 2 or more.
        if (it->second.clip.use_count() == 1) {
            // Freed before the erase, which drops the samples the chunk points into.
            Mix_FreeChunk(it->second.chunk);
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
