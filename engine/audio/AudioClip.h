// A sound in memory: mono float samples at a fixed rate, shared by the sources that play it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Samples are mono floats in [-1, 1]. Float keeps the synthesizer's headroom and lets a backend
// convert once to whatever its device wants; a clip of a few seconds costs 176 KB per second,
// which a dozen sounds can afford.
class AudioClip {
  public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = DEFAULT_SAMPLE_RATE);

    // A clip of the given length that is all zeros: tests of code that only cares how long a
    // sound lasts need no synthesizer.
    static std::shared_ptr<const AudioClip> Silent(std::string name, double seconds,
                                                   int sampleRate = DEFAULT_SAMPLE_RATE);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    // The samples, until ReleaseSamples: reading them after is a programmer's mistake.
    const std::vector<float>& Samples() const;
    size_t SampleCount() const { return _sampleCount; }
    // Seconds from the first sample to the end of the last.
    double Length() const;

    // Writes a 16-bit mono WAV file, for listening to a recipe or examining it with other tools.
    // Returns false (and logs "AUDIO: ...") when the file cannot be written.
    bool SaveWav(const std::string& path) const;

    // A device that keeps its own converted copy of the clip lets go of the floats here, so that
    // a window holds each sound once; the name and the length stay. Only the thread that plays
    // sounds calls it, and nothing reads the samples after.
    void ReleaseSamples() const;
    bool HasSamples() const { return !_released; }

  private:
    std::string _name;
    mutable std::vector<float> _samples;
    size_t _sampleCount;
    int _sampleRate;
    mutable bool _released = false;
};

}  // namespace engine
