// The master bus: clips in at headroom, the sum back up to level under a peak limiter.
#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Check.h"

namespace engine {

MasterBus::MasterBus(int sampleRate) {
    UA_CHECK(sampleRate > 0, "give the master bus the device's sample rate");
    _release = std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(sampleRate)));
}

int16_t MasterBus::ToMixerSample(float sample) {
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * HEADROOM * (FULL_SCALE - 1.0f);
    return static_cast<int16_t>(std::lround(scaled));
}

int MasterBus::VolumeSteps(float level) {
    return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * VOLUME_STEPS));
}

void MasterBus::Process(int16_t* samples, size_t frames, int channels) {
    UA_CHECK(channels > 0, "a frame has at least one channel");
    const float makeup = 1.0f / HEADROOM;
    const float ceiling = CEILING * FULL_SCALE;
    const auto width = static_cast<size_t>(channels);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * width;
        int loudest = 0;
        for (size_t c = 0; c < width; ++c) loudest = std::max(loudest, std::abs(int{frame[c]}));
        const float level = static_cast<float>(loudest) * makeup;
        // Recover towards unity, but never so far that this frame passes the ceiling.
        _gain = 1.0f - (1.0f - _gain) * _release;
        if (level * _gain > ceiling) _gain = ceiling / level;
        _lowestGain = std::min(_lowestGain, _gain);
        const float scale = makeup * _gain;
        for (size_t c = 0; c < width; ++c) {
            frame[c] = static_cast<int16_t>(std::lround(static_cast<float>(frame[c]) * scale));
        }
    }
}

}  // namespace engine
