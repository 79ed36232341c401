// A small synthesizer for start-up sounds: oscillators, envelopes, slides, filters, clipping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Square, Triangle, Saw, Sine, Noise };

// Attack, decay and release in seconds; sustain is a level from 0 to 1. Curve 1 makes the decay
// and release straight lines; 2 to 4 bend them into the quick-then-slow fall of a plucked or
// struck sound.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
    int curve = 1;

    // The level t seconds into a note that is held for `held` seconds before it is released.
    float Level(float t, float held) const;
};

// One synthesized note. Oscillators swing over [-1, 1]; the envelope and volume scale that.
struct Tone {
    Waveform wave = Waveform::Square;
    float duty = 0.5f;  // the square's share of a period spent high
    // Pitch at the start. For noise this is how often a new random value is drawn: low rates
    // rumble, 44100 and above hiss.
    float hz = 440.0f;
    float slideTo = 0.0f;    // pitch the note slides to (exponentially); 0: no slide
    float slideTime = 0.0f;  // seconds the slide takes; 0: the whole note
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // semitones either side
    float vibratoDelay = 0.0f;  // seconds of steady pitch before the vibrato sets in
    // Semitone offsets stepped through at arpeggioHz, the chip way of sounding a chord on one
    // voice. Empty: none.
    std::vector<float> arpeggio;
    float arpeggioHz = 50.0f;
    Envelope envelope;
    float held = 0.1f;  // seconds before the release begins
    float volume = 1.0f;

    float Seconds() const { return held + envelope.release; }
};

// Everything here is deterministic: noise comes from the synth's own seeded generator, so one
// recipe built twice gives the same samples. Buffers are mono at SAMPLE_RATE.
class Synth {
  public:
    static constexpr int SAMPLE_RATE = 44100;

    explicit Synth(uint32_t seed = 1);

    // Adds the tone into `out` from sample `offset`, scaled by gain. With wrap, samples past the
    // end continue at the start (a looping buffer); without it the buffer grows to fit.
    void AddTone(std::vector<float>& out, size_t offset, const Tone& tone, float gain = 1.0f,
                 bool wrap = false);
    std::vector<float> RenderTone(const Tone& tone);

    // A uniform value in [-1, 1] from the synth's generator.
    float NextNoise();

    static size_t SecondsToSamples(double seconds);
    static float MidiToHz(float midiNote);
    // "C4" is 60 (middle C), "A4" 69; sharps "#", flats "b"; octaves -1 to 9. -1 when unreadable.
    static int NoteNumber(std::string_view name);

    // Filters. With circular set, the buffer is treated as a loop: the filter first runs once
    // around it so that the start continues the end without a seam.
    static void LowPass(std::vector<float>& buffer, float cutoffHz, float q = 0.7071f,
                        bool circular = false);
    // A low-pass whose cutoff glides exponentially from startHz to endHz over the buffer.
    static void LowPassSweep(std::vector<float>& buffer, float startHz, float endHz,
                             float q = 0.7071f);
    static void HighPass(std::vector<float>& buffer, float cutoffHz, bool circular = false);
    // Removes a constant offset (a square with a narrow duty is not centred on zero).
    static void RemoveDc(std::vector<float>& buffer, bool circular = false);
    // Repeats the signal after delaySeconds, each repeat feedback times the last, mixed in at mix.
    static void Echo(std::vector<float>& buffer, double delaySeconds, float feedback, float mix,
                     bool circular = false);

    // A smooth saturation: about drive times the input for quiet signals, never beyond ±1.
    static void SoftClip(std::vector<float>& buffer, float drive = 1.0f);
    static float SoftClip(float x);
    // Scales the buffer so its largest magnitude is `peak` (a silent buffer stays silent).
    static void Normalize(std::vector<float>& buffer, float peak);
    static void FadeOut(std::vector<float>& buffer, double seconds);
    // Cuts a one-shot's tail once it has stayed below `threshold` to the end (keeping `keep`
    // seconds past the last louder sample for a fade), so the clip is no longer than it sounds.
    static void TrimTail(std::vector<float>& buffer, float threshold, double keep = 0.01);
    static void Mix(std::vector<float>& into, const std::vector<float>& from, size_t offset = 0,
                    float gain = 1.0f, bool wrap = false);

    static float Peak(const std::vector<float>& buffer);
    static float Rms(const std::vector<float>& buffer);
    // The RMS of the loudest stretch of windowSeconds (the whole buffer when it is shorter),
    // stepped a tenth of the window at a time: how loud a short sound is at its height.
    static float LoudestRms(const std::vector<float>& buffer, double windowSeconds = 0.05);

  private:
    uint32_t _noise;
};

}  // namespace engine
