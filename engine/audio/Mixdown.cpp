// The offline mix: the device's conversion, volume steps, saturating sum and master bus.
#include "engine/audio/Mixdown.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Check.h"
#include "engine/audio/MasterBus.h"

namespace engine {

Mixdown::Mixdown(int sampleRate) : _sampleRate(sampleRate) {}

void Mixdown::Add(std::shared_ptr<const AudioClip> clip, double atSeconds, float level, bool loop) {
    UA_CHECK(clip != nullptr, "give the mixdown a clip to play");
    UA_CHECK(clip->SampleRate() == _sampleRate, "mix clips made at the mixdown's sample rate");
    Play play;
    play.clip = std::move(clip);
    play.start = std::llround(atSeconds * _sampleRate);
    play.volume = MasterBus::VolumeSteps(level);
    play.loop = loop;
    _plays.push_back(std::move(play));
}

Mixdown::Result Mixdown::Render(double seconds) const {
    const auto frames = static_cast<size_t>(std::llround(std::max(0.0, seconds) * _sampleRate));
    std::vector<int16_t> mix(frames, 0);
    for (const Play& play : _plays) {
        const std::vector<float>& clip = play.clip->Samples();
        // An empty clip has to be skipped before the modulo below, which would divide by zero.
        if (clip.empty()) continue;
        const auto length = static_cast<long long>(clip.size());
        // With a start of -250 and a clip of 100 samples, a looping play enters at sample 50,
        // while a one-shot has already ended and is skipped.
        long long into = play.start < 0 ? -play.start : 0;  // samples the play is already in
        if (play.loop) into %= length;
        if (into >= length) continue;
        auto k = static_cast<size_t>(into);
        for (auto i = static_cast<size_t>(std::max(0LL, play.start)); i < frames; ++i, ++k) {
            if (k == clip.size()) {
                if (!play.loop) break;
                k = 0;
            }
            // The mixer scales a channel by its volume steps, truncating, then adds with
            // saturation.
            const int scaled =
                MasterBus::ToMixerSample(clip[k]) * play.volume / MasterBus::VOLUME_STEPS;
            // Saturating after each play makes the order matter: 30000 + 10000 - 10000 ends at
            // 22767, not 30000.
            mix[i] = static_cast<int16_t>(std::clamp(mix[i] + scaled, -32768, 32767));
        }
    }

    // A new bus for each render starts at full gain, so one render's limiting never carries into
    // the next. All the figures below are measured after it.
    MasterBus bus(_sampleRate);
    bus.Process(mix.data(), mix.size(), 1);

    Result result;
    double sum = 0.0;
    int peak = 0;
    for (int16_t s : mix) {
        // Widening to int first lets -32768 have a magnitude, 32768.
        const int magnitude = std::abs(int{s});
        peak = std::max(peak, magnitude);
        if (magnitude >= 32767) ++result.fullScaleSamples;
        sum += static_cast<double>(s) * s;
    }
    result.peak = static_cast<float>(peak) / MasterBus::FULL_SCALE;
    result.rms = mix.empty() ? 0.0f
                             : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())) /
                                                  MasterBus::FULL_SCALE);
    result.lowestLimiterGain = bus.LowestGain();
    result.samples = std::move(mix);
    return result;
}

}  // namespace engine
