// A small synthesizer for sounds made at start-up.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Check.h"

namespace engine {

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// sin(2π p) for p in [0, 1): a parabola refined once, within 0.1 % of the real thing. std::sin
// per sample would cost most of the start-up budget on its own.
inline float SineOfPhase(float p) {
    const float x = p < 0.5f ? p : p - 1.0f;
    const float y = 8.0f * x - 16.0f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// Polynomial band-limited step: rounds off the corner of a jump that falls inside this sample,
// which keeps high notes from folding back into whistles.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Bend(float x, int curve) {
    float y = x;
    for (int i = 1; i < curve; ++i) {
        y *= x;
    }
    return y;
}

struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void SetLowPass(float cutoffHz, float q) {
        const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * Synth::SAMPLE_RATE);
        const float w0 = TWO_PI * fc / static_cast<float>(Synth::SAMPLE_RATE);
        const float alpha = std::sin(w0) / (2.0f * std::max(q, 0.1f));
        const float c = std::cos(w0);
        const float a0 = 1.0f + alpha;
        b0 = (1.0f - c) * 0.5f / a0;
        b1 = (1.0f - c) / a0;
        b2 = b0;
        a1 = -2.0f * c / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float Step(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Runs a stateful filter over the buffer. Around a loop it first runs over the end of the
// buffer to learn the state the end leaves behind, so the first sample continues the last. The
// filter forgets its start within a few time constants, so warming up on the last `warm` samples
// gives the same state as a whole pass, for a fraction of the work.
template <typename Filter>
void RunFilter(std::vector<float>& buffer, Filter filter, bool circular, size_t warm) {
    if (circular) {
        const size_t from = buffer.size() - std::min(buffer.size(), warm);
        for (size_t i = from; i < buffer.size(); ++i) {
            filter.Step(buffer[i]);
        }
    }
    for (float& s : buffer) {
        s = filter.Step(s);
    }
}

// Enough samples for a filter around this frequency to forget its starting state to a
// millionth and beyond: 30 time constants, plus a tenth of a second for resonance to ring out.
size_t WarmUpSamples(float hz) {
    const float timeConstant = 1.0f / (TWO_PI * std::max(hz, 1.0f));
    return static_cast<size_t>((30.0f * timeConstant + 0.1f) * Synth::SAMPLE_RATE);
}

struct OnePoleHighPass {
    float a = 0, x1 = 0, y1 = 0;
    float Step(float x) {
        y1 = a * (y1 + x - x1);
        x1 = x;
        return y1;
    }
};

}  // namespace

float Envelope::Level(float t, float held) const {
    auto heldLevel = [this](float at) {
        if (at < attack) {
            return at / attack;
        }
        const float intoDecay = at - attack;
        if (intoDecay < decay) {
            return sustain + (1.0f - sustain) * Bend(1.0f - intoDecay / decay, curve);
        }
        return sustain;
    };
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < held) {
        return heldLevel(t);
    }
    const float intoRelease = t - held;
    if (intoRelease >= release) {
        return 0.0f;
    }
    return heldLevel(held) * Bend(1.0f - intoRelease / release, curve);
}

Synth::Synth(uint32_t seed) : _noise(seed == 0 ? 0x9E3779B9u : seed) {}

float Synth::NextNoise() {
    // xorshift32: fast, and the same stream on every machine.
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    return static_cast<float>(_noise) * (2.0f / 4294967295.0f) - 1.0f;
}

size_t Synth::SecondsToSamples(double seconds) {
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * SAMPLE_RATE));
}

float Synth::MidiToHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

int Synth::NoteNumber(std::string_view name) {
    if (name.size() < 2) {
        return -1;
    }
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(name[0] & ~0x20);
    if (letter < 'A' || letter > 'G') {
        return -1;
    }
    int note = SEMITONES[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++note;
        ++i;
    } else if (name[i] == 'b') {
        --note;
        ++i;
    }
    const std::string_view octaveText = name.substr(i);
    int octave = 0;
    if (octaveText == "-1") {
        octave = -1;
    } else if (octaveText.size() == 1 && octaveText[0] >= '0' && octaveText[0] <= '9') {
        octave = octaveText[0] - '0';
    } else {
        return -1;
    }
    const int midi = (octave + 1) * 12 + note;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

namespace {

// Work is done in short blocks: the envelope, vibrato and arpeggio change slowly enough to be
// computed once a block (the envelope then ramps linearly across it), which keeps the inner loop
// to an oscillator step. 32 samples are 0.7 ms, below any attack worth hearing.
constexpr size_t BLOCK = 32;

struct BlockState {
    float phase = 0.0f;
    float dt = 0.0f;       // phase step of the first sample in the block
    float dtRatio = 1.0f;  // per-sample pitch slide
    float duty = 0.5f;
    // A pulse spends unequal time high and low; shifting and scaling it by these centres it on
    // zero within [-1, 1], so narrow duties add no offset to the mix.
    float squareShift = 0.0f;
    float squareScale = 1.0f;
    float level = 0.0f;  // envelope times volume at the first sample
    float levelStep = 0.0f;
    float noiseValue = 0.0f;
};

template <Waveform WAVE>
void RenderBlock(float* out, size_t n, BlockState& st, Synth& synth) {
    float phase = st.phase;
    float dt = st.dt;
    float level = st.level;
    for (size_t i = 0; i < n; ++i) {
        const float step = std::min(dt, 1.0f);
        float s = 0.0f;
        if constexpr (WAVE == Waveform::Square) {
            s = phase < st.duty ? 1.0f : -1.0f;
            s += PolyBlep(phase, step);
            float falling = phase - st.duty;
            if (falling < 0.0f) {
                falling += 1.0f;
            }
            s -= PolyBlep(falling, step);
            s = (s - st.squareShift) * st.squareScale;
        } else if constexpr (WAVE == Waveform::Triangle) {
            s = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        } else if constexpr (WAVE == Waveform::Saw) {
            s = 2.0f * phase - 1.0f - PolyBlep(phase, step);
        } else if constexpr (WAVE == Waveform::Sine) {
            s = SineOfPhase(phase);
        } else {
            s = st.noiseValue;
        }
        out[i] = s * level;
        level += st.levelStep;
        phase += step;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            if constexpr (WAVE == Waveform::Noise) {
                st.noiseValue = synth.NextNoise();
            }
        }
        dt *= st.dtRatio;
    }
    st.phase = phase;
    st.dt = dt;
}

}  // namespace

void Synth::AddTone(std::vector<float>& out, size_t offset, const Tone& tone, float gain,
                    bool wrap) {
    const size_t count = SecondsToSamples(tone.Seconds());
    if (count == 0) {
        return;
    }
    if (wrap) {
        UA_CHECK(!out.empty(), "give a looping tone a buffer with a length");
        offset %= out.size();
    } else if (out.size() < offset + count) {
        out.resize(offset + count, 0.0f);
    }

    const float invRate = 1.0f / static_cast<float>(SAMPLE_RATE);
    const float hz = std::max(tone.hz, 0.0f);
    size_t slideSamples = 0;
    float slideRatio = 1.0f;
    if (tone.slideTo > 0.0f && hz > 0.0f) {
        slideSamples =
            std::max<size_t>(1, tone.slideTime > 0.0f ? SecondsToSamples(tone.slideTime) : count);
        slideRatio = std::pow(tone.slideTo / hz, 1.0f / static_cast<float>(slideSamples));
    }
    const float vibratoSpan = std::exp2(tone.vibratoDepth / 12.0f) - 1.0f;
    const size_t vibratoStart = SecondsToSamples(tone.vibratoDelay);
    const float vibratoStep = tone.vibratoHz * invRate;

    std::vector<float> arpRatios;
    for (float semis : tone.arpeggio) {
        arpRatios.push_back(std::exp2(semis / 12.0f));
    }
    const size_t arpPeriod =
        std::max<size_t>(1, SecondsToSamples(1.0 / std::max(tone.arpeggioHz, 1.0f)));

    BlockState st;
    st.duty = std::clamp(tone.duty, 0.01f, 0.99f);
    st.squareShift = 2.0f * st.duty - 1.0f;
    st.squareScale = 1.0f / (1.0f + std::fabs(st.squareShift));
    st.noiseValue = NextNoise();
    const float volume = tone.volume * gain;
    float slidHz = hz;  // the pitch with the slide so far, before vibrato and arpeggio
    float block[BLOCK];
    size_t index = offset;

    for (size_t b = 0; b < count; b += BLOCK) {
        const size_t n = std::min(BLOCK, count - b);
        float f = slidHz;
        if (!arpRatios.empty()) {
            f *= arpRatios[(b / arpPeriod) % arpRatios.size()];
        }
        if (vibratoSpan != 0.0f && b >= vibratoStart) {
            float vibratoPhase = static_cast<float>(b - vibratoStart) * vibratoStep;
            vibratoPhase -= std::floor(vibratoPhase);
            f *= 1.0f + vibratoSpan * SineOfPhase(vibratoPhase);
        }
        st.dt = f * invRate;
        // The slide runs per sample inside the block and stops exactly where it should.
        const size_t sliding = b < slideSamples ? std::min(n, slideSamples - b) : 0;
        st.dtRatio = sliding == n ? slideRatio : 1.0f;
        const float t0 = static_cast<float>(b) * invRate;
        const float t1 = static_cast<float>(b + n) * invRate;
        const float level0 = tone.envelope.Level(t0, tone.held);
        const float level1 = tone.envelope.Level(t1, tone.held);
        st.level = level0 * volume;
        st.levelStep = (level1 - level0) * volume / static_cast<float>(n);

        switch (tone.wave) {
            case Waveform::Square:
                RenderBlock<Waveform::Square>(block, n, st, *this);
                break;
            case Waveform::Triangle:
                RenderBlock<Waveform::Triangle>(block, n, st, *this);
                break;
            case Waveform::Saw:
                RenderBlock<Waveform::Saw>(block, n, st, *this);
                break;
            case Waveform::Sine:
                RenderBlock<Waveform::Sine>(block, n, st, *this);
                break;
            case Waveform::Noise:
                RenderBlock<Waveform::Noise>(block, n, st, *this);
                break;
        }
        slidHz *= std::pow(slideRatio, static_cast<float>(sliding));

        for (size_t done = 0; done < n;) {
            const size_t span = std::min(n - done, out.size() - index);
            float* into = out.data() + index;
            for (size_t i = 0; i < span; ++i) {
                into[i] += block[done + i];
            }
            done += span;
            index += span;
            if (index == out.size()) {
                if (!wrap) {
                    return;
                }
                index = 0;
            }
        }
    }
}

std::vector<float> Synth::RenderTone(const Tone& tone) {
    std::vector<float> out(SecondsToSamples(tone.Seconds()), 0.0f);
    AddTone(out, 0, tone);
    return out;
}

void Synth::LowPass(std::vector<float>& buffer, float cutoffHz, float q, bool circular) {
    Biquad filter;
    filter.SetLowPass(cutoffHz, q);
    RunFilter(buffer, filter, circular, WarmUpSamples(cutoffHz));
}

void Synth::LowPassSweep(std::vector<float>& buffer, float startHz, float endHz, float q) {
    if (buffer.empty()) {
        return;
    }
    // Recomputing the coefficients every few samples is inaudible and keeps the trig cheap.
    constexpr size_t SWEEP_STEP = 32;
    Biquad filter;
    const double ratio = std::max(endHz, 1.0f) / std::max(startHz, 1.0f);
    for (size_t start = 0; start < buffer.size(); start += SWEEP_STEP) {
        const double t = static_cast<double>(start) / static_cast<double>(buffer.size());
        filter.SetLowPass(static_cast<float>(startHz * std::pow(ratio, t)), q);
        const size_t end = std::min(buffer.size(), start + SWEEP_STEP);
        for (size_t i = start; i < end; ++i) {
            buffer[i] = filter.Step(buffer[i]);
        }
    }
}

void Synth::HighPass(std::vector<float>& buffer, float cutoffHz, bool circular) {
    const float rc = 1.0f / (TWO_PI * std::max(cutoffHz, 1.0f));
    const float dt = 1.0f / static_cast<float>(SAMPLE_RATE);
    OnePoleHighPass filter;
    filter.a = rc / (rc + dt);
    RunFilter(buffer, filter, circular, WarmUpSamples(cutoffHz));
}

void Synth::RemoveDc(std::vector<float>& buffer, bool circular) {
    HighPass(buffer, 12.0f, circular);
}

void Synth::Echo(std::vector<float>& buffer, double delaySeconds, float feedback, float mix,
                 bool circular) {
    const size_t delay = SecondsToSamples(delaySeconds);
    if (delay == 0 || buffer.empty()) {
        return;
    }
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    if (!circular) {
        // Room for the repeats to die away to a thousandth.
        const double repeats =
            feedback > 0.0f ? std::ceil(std::log(0.001) / std::log(feedback)) : 1.0;
        buffer.resize(buffer.size() + delay * static_cast<size_t>(std::min(repeats, 40.0)), 0.0f);
    }
    const size_t n = buffer.size();
    if (circular && delay >= n) {
        return;
    }
    // The delay line only ever looks one delay back, so it lives in two rings of that length,
    // the dry input and the repeats, and the buffer is overwritten in place.
    std::vector<float> dry(delay, 0.0f);
    std::vector<float> repeats(delay, 0.0f);
    // Around a loop the repeats that cross the seam come from the stretch before it: the line
    // first runs over that stretch (round the loop more than once if the echo outlasts it),
    // until what it misses is below a ten-thousandth, and only then writes the output.
    size_t warm = 0;
    if (circular) {
        const double times = feedback > 0.0f ? std::ceil(std::log(1e-4) / std::log(feedback)) : 1.0;
        warm = static_cast<size_t>(static_cast<double>(delay) * (times + 1.0));
    }
    size_t slot = 0;
    size_t index = (n - warm % n) % n;
    for (size_t k = 0; k < warm + n; ++k) {
        const float line = dry[slot] + feedback * repeats[slot];
        repeats[slot] = line;
        dry[slot] = buffer[index];
        if (k >= warm) {
            buffer[index] += mix * line;
        }
        if (++slot == delay) {
            slot = 0;
        }
        if (++index == n) {
            index = 0;
        }
    }
}

float Synth::SoftClip(float x) {
    // A rational fit of tanh that meets ±1 with zero slope at ±3.
    if (x <= -3.0f) {
        return -1.0f;
    }
    if (x >= 3.0f) {
        return 1.0f;
    }
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

void Synth::SoftClip(std::vector<float>& buffer, float drive) {
    for (float& s : buffer) {
        s = SoftClip(s * drive);
    }
}

void Synth::Normalize(std::vector<float>& buffer, float peak) {
    const float current = Peak(buffer);
    if (current <= 0.0f) {
        return;
    }
    const float scale = peak / current;
    for (float& s : buffer) {
        s *= scale;
    }
}

void Synth::FadeOut(std::vector<float>& buffer, double seconds) {
    const size_t count = std::min(buffer.size(), SecondsToSamples(seconds));
    const size_t first = buffer.size() - count;
    for (size_t i = 0; i < count; ++i) {
        buffer[first + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(count);
    }
}

void Synth::TrimTail(std::vector<float>& buffer, float threshold, double keep) {
    size_t last = buffer.size();
    while (last > 0 && std::fabs(buffer[last - 1]) < threshold) {
        --last;
    }
    const size_t end = std::min(buffer.size(), last + SecondsToSamples(keep));
    buffer.resize(end);
}

void Synth::Mix(std::vector<float>& into, const std::vector<float>& from, size_t offset, float gain,
                bool wrap) {
    if (from.empty()) {
        return;
    }
    if (wrap) {
        if (into.empty()) {
            return;
        }
        size_t index = offset % into.size();
        for (float s : from) {
            into[index] += s * gain;
            if (++index == into.size()) {
                index = 0;
            }
        }
        return;
    }
    if (into.size() < offset + from.size()) {
        into.resize(offset + from.size(), 0.0f);
    }
    for (size_t i = 0; i < from.size(); ++i) {
        into[offset + i] += from[i] * gain;
    }
}

float Synth::Peak(const std::vector<float>& buffer) {
    float peak = 0.0f;
    for (float s : buffer) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

float Synth::Rms(const std::vector<float>& buffer) {
    if (buffer.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (float s : buffer) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

float Synth::LoudestRms(const std::vector<float>& buffer, double windowSeconds) {
    const size_t window = std::clamp<size_t>(SecondsToSamples(windowSeconds), 1, buffer.size());
    if (buffer.empty()) return 0.0f;
    const size_t step = std::max<size_t>(1, window / 10);
    std::vector<double> prefix(buffer.size() + 1, 0.0);
    for (size_t i = 0; i < buffer.size(); ++i) {
        prefix[i + 1] = prefix[i] + static_cast<double>(buffer[i]) * buffer[i];
    }
    double loudest = 0.0;
    for (size_t start = 0; start + window <= buffer.size(); start += step) {
        loudest = std::max(loudest, prefix[start + window] - prefix[start]);
    }
    return static_cast<float>(std::sqrt(loudest / static_cast<double>(window)));
}

}  // namespace engine
