// A sound held in memory.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/Check.h"
#include "engine/Log.h"

namespace engine {

// Holds a sound's samples and rate, makes silent clips, and writes a clip out as a WAV file. The
// sample count is kept apart from the samples, so Length still works after ReleaseSamples has
// dropped them, whereas Samples and therefore SaveWav need them present.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _sampleCount(_samples.size()),
      _sampleRate(sampleRate) {
    UA_CHECK(sampleRate > 0, "give an audio clip a positive sample rate");
}

const std::vector<float>& AudioClip::Samples() const {
    UA_CHECK(!_released, "read no samples of a clip after the device released them");
    return _samples;
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
void AudioClip::ReleaseSamples() const {
    _released = true;
    std::vector<float>().swap(_samples);
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, double seconds,
                                                   int sampleRate) {
    // Half a second at 44100 gives 22050 zeros; a negative length gives an empty clip.
    const auto count = static_cast<size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
    return std::make_shared<const AudioClip>(std::move(name), std::vector<float>(count, 0.0f),
                                             sampleRate);
}

double AudioClip::Length() const {
    return static_cast<double>(_sampleCount) / static_cast<double>(_sampleRate);
}

namespace {
// Lowest byte first, as WAV requires: 44100 is 0xAC44 and goes out in four bytes as 44 AC 00 00.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}
}  // namespace

bool AudioClip::SaveWav(const std::string& path) const {
    // Fetched before the file is opened, since opening truncates what was there.
    const std::vector<float>& samples = Samples();
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        Debug::LogWarning("AUDIO: cannot write " + path);
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const auto rate = static_cast<uint32_t>(_sampleRate);
    out.write("RIFF", 4);
    // Counts what follows this field: 22050 samples make 44100 data bytes, so 44136 is written.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);  // size of the format block
    PutLe(out, 1, 2);   // integer PCM
    PutLe(out, 1, 2);   // mono
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4);  // bytes a second
    PutLe(out, 2, 2);         // bytes a frame
    PutLe(out, 16, 2);        // bits a sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767; 0.5 becomes 16384.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLe(out, static_cast<uint16_t>(value), 2);
    }
    if (!out) {
        Debug::LogWarning("AUDIO: writing " + path + " failed");
        return false;
    }
    return true;
}

}  // namespace engine
