// An offline mix of clips, summed the way the sound device sums them, for measuring levels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Each play is converted and scaled with the master bus's own functions, summed into 16 bits
// with saturation in the order the plays were added (as the mixer sums its channels), and sent
// through the master bus. Mono: the device only copies a mono clip to both sides.
class Mixdown {
  public:
    struct Result {
        std::vector<int16_t> samples;
        float peak = 0.0f;  // of full scale
        float rms = 0.0f;
        uint64_t fullScaleSamples = 0;  // samples at the largest magnitude 16 bits hold
        float lowestLimiterGain = 1.0f;
    };

    explicit Mixdown(int sampleRate = AudioClip::DEFAULT_SAMPLE_RATE);

    // Plays `clip` from `atSeconds` at `level` (the source's volume times the one-shot's scale);
    // a looping play repeats until the end of the render. A play that started before the render
    // (negative atSeconds) is heard from where it has got to. A clip at another rate is a mistake.
    void Add(std::shared_ptr<const AudioClip> clip, double atSeconds, float level,
             bool loop = false);

    Result Render(double seconds) const;

  private:
    struct Play {
        std::shared_ptr<const AudioClip> clip;
        long long start = 0;  // in samples from the render's start
        int volume = 0;
        bool loop = false;
    };

    int _sampleRate;
    std::vector<Play> _plays;
};

}  // namespace engine
