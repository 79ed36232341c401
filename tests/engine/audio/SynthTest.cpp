// Oscillators, envelopes, slides, filters and clipping of the synthesizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

// Renders short tones and runs the buffer effects, then judges the samples by measurement: pitch
// from zero crossings, loudness from peak and RMS, or single samples at worked-out positions. Tone
// tests start from Steady, whose envelope is nearly flat, and change the field under test, so a
// difference comes from that field alone. The filters, echo, clipping and fades work in place, so
// tests copy the buffer or note its level first. Dividing a sample count by RATE gives the seconds
// those calls expect.
constexpr float RATE = Synth::SAMPLE_RATE;

// Rising zero crossings a second over [from, to) seconds: the pitch of a periodic wave.
float PitchOf(const std::vector<float>& s, double from, double to) {
    const size_t a = Synth::SecondsToSamples(from);
    const size_t b = std::min(s.size(), Synth::SecondsToSamples(to));
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    }
    // One crossing more or less moves the result by 1 / (to - from): 2.5 Hz over 0.4 s but 50 Hz
    // over 0.02 s, so short windows need wide tolerances. The window must lie inside the sound,
    // because the division uses the requested length even when b was cut to the buffer.
    return static_cast<float>(crossings / (to - from));
}

Tone Steady(Waveform wave, float hz, float seconds) {
    Tone tone;
    tone.wave = wave;
    tone.hz = hz;
    tone.held = seconds;
    // Attack and release take 2 ms each, about 88 samples, and the release comes on top of the
    // held time.
    tone.envelope = {0.002f, 0.0f, 1.0f, 0.002f, 1};
    return tone;
}

TEST(Synth, EveryWaveformSoundsAtItsPitchWithinRange) {
    struct Case {
        Waveform wave;
        const char* name;
    };
    for (const Case& c : {Case{Waveform::Square, "square"}, Case{Waveform::Triangle, "triangle"},
                          Case{Waveform::Saw, "saw"}, Case{Waveform::Sine, "sine"}}) {
        for (float hz : {110.0f, 440.0f, 1760.0f}) {
            Synth synth;
            const auto s = synth.RenderTone(Steady(c.wave, hz, 0.5f));
            EXPECT_GT(Synth::Peak(s), 0.8f) << c.name << " " << hz;
            EXPECT_LE(Synth::Peak(s), 1.0f + 1e-4f) << c.name << " " << hz;
            // The window skips both envelope ramps, and the fixed 3 Hz absorbs a miscount of one
            // crossing, worth 2.5 Hz here.
            EXPECT_NEAR(PitchOf(s, 0.05, 0.45), hz, hz * 0.02f + 3.0f) << c.name << " " << hz;
        }
    }
}

TEST(Synth, NoiseIsWithinRangeCentredAndSeeded) {
    const Tone hiss = Steady(Waveform::Noise, 44100.0f, 0.5f);
    Synth a(7), b(7), c(8);
    const auto sa = a.RenderTone(hiss);
    const auto sb = b.RenderTone(hiss);
    const auto sc = c.RenderTone(hiss);
    EXPECT_EQ(sa, sb) << "the same seed gives the same noise";
    EXPECT_NE(sa, sc);
    EXPECT_LE(Synth::Peak(sa), 1.0f);
    EXPECT_GT(Synth::Rms(sa), 0.4f);  // uniform noise has an RMS of 1/sqrt(3)
    double mean = 0;
    for (float s : sa) mean += s;
    EXPECT_NEAR(mean / static_cast<double>(sa.size()), 0.0, 0.02);

    // A low draw rate holds each value for many samples: a rumble, not a hiss.
    Synth d(7);
    // At 441 draws a second a value lasts 100 samples, so 0.2 s holds about 88 draws in nearly
    // 9000 samples.
    const auto rumble = d.RenderTone(Steady(Waveform::Noise, 441.0f, 0.2f));
    int changes = 0;
    for (size_t i = 1; i < rumble.size(); ++i) changes += rumble[i] != rumble[i - 1];
    EXPECT_LT(changes, 0.2 * 441 * 1.2 + 200);  // the envelope ramps change a few hundred more
}

TEST(Synth, SquareDutyIsTheShareOfTimeHigh) {
    for (float duty : {0.125f, 0.25f, 0.5f, 0.75f}) {
        Synth synth;
        Tone tone = Steady(Waveform::Square, 441.0f, 0.5f);
        tone.duty = duty;
        const auto t = synth.RenderTone(tone);
        // Counting signs rather than levels keeps the envelope out of it: the ramps shrink samples
        // but do not flip them.
        const auto high = std::count_if(t.begin(), t.end(), [](float v) { return v > 0.0f; });
        EXPECT_NEAR(static_cast<double>(high) / static_cast<double>(t.size()), duty, 0.02) << duty;
    }
}

TEST(Synth, EnvelopeLevels) {
    const Envelope adsr{0.1f, 0.2f, 0.5f, 0.4f, 1};
    const Envelope bent{0.1f, 0.2f, 0.5f, 0.4f, 2};
    struct Case {
        const Envelope& env;
        float t, held, level;
        const char* what;
    };
    // Worked rows: released at 0.05 s the attack has reached 0.5, and at 0.25 s half of the 0.4 s
    // release has passed, leaving 0.25. With a curve of 2 the remaining half is squared to 0.25,
    // so the decay stands at 0.5 + 0.5 * 0.25 = 0.625 and the release at 0.5 * 0.25 = 0.125.
    const Case cases[] = {
        {adsr, -0.1f, 1.0f, 0.0f, "before the note"},
        {adsr, 0.0f, 1.0f, 0.0f, "the attack starts from silence"},
        {adsr, 0.05f, 1.0f, 0.5f, "halfway up the attack"},
        {adsr, 0.2f, 1.0f, 0.75f, "halfway down the decay"},
        {adsr, 0.5f, 1.0f, 0.5f, "sustained"},
        {adsr, 1.2f, 1.0f, 0.25f, "halfway through the release"},
        {adsr, 1.4f, 1.0f, 0.0f, "after the release"},
        {adsr, 0.05f, 0.05f, 0.5f, "released mid-attack: from the level reached"},
        {adsr, 0.25f, 0.05f, 0.25f, "and halfway down from there"},
        {bent, 0.2f, 1.0f, 0.625f, "a bent decay falls faster early"},
        {bent, 1.2f, 1.0f, 0.125f, "a bent release too"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.env.Level(c.t, c.held), c.level, 1e-5f) << c.what;
    }
}

TEST(Synth, ToneStartsAndEndsAtRest) {
    Synth synth;
    Tone tone = Steady(Waveform::Square, 330.0f, 0.3f);
    tone.envelope = {0.005f, 0.05f, 0.6f, 0.05f, 2};
    const auto s = synth.RenderTone(tone);
    // The length is the held 0.3 s plus the 0.05 s release.
    ASSERT_EQ(s.size(), Synth::SecondsToSamples(0.35));
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
}

TEST(Synth, SlideGlidesFromStartPitchToTarget) {
    Synth synth;
    Tone tone = Steady(Waveform::Sine, 880.0f, 1.0f);
    tone.slideTo = 220.0f;
    tone.slideTime = 0.5f;
    const auto s = synth.RenderTone(tone);
    EXPECT_NEAR(PitchOf(s, 0.0, 0.05), 850.0f, 60.0f);
    // 880 to 220 Hz is two octaves, so halfway is one octave down, 440 Hz. A slide linear in hertz
    // would be at 550 here, outside the tolerance.
    EXPECT_NEAR(PitchOf(s, 0.24, 0.26), 440.0f, 60.0f)
        << "exponential: halfway in time is halfway in octaves";
    EXPECT_NEAR(PitchOf(s, 0.6, 0.95), 220.0f, 8.0f)
        << "the pitch stays at the target after the slide";
}

TEST(Synth, ArpeggioStepsThroughItsOffsets) {
    Synth synth;
    Tone tone = Steady(Waveform::Sine, 440.0f, 0.4f);
    // Offsets are in semitones, so 12 doubles the pitch. The third window checks that the list
    // starts over, and the windows keep 10 ms clear of the changes.
    tone.arpeggio = {0.0f, 12.0f};
    tone.arpeggioHz = 10.0f;  // 0.1 s a note
    const auto s = synth.RenderTone(tone);
    EXPECT_NEAR(PitchOf(s, 0.01, 0.09), 440.0f, 30.0f);
    EXPECT_NEAR(PitchOf(s, 0.11, 0.19), 880.0f, 40.0f);
    EXPECT_NEAR(PitchOf(s, 0.21, 0.29), 440.0f, 30.0f);
}

TEST(Synth, VibratoWobblesAroundThePitchAfterItsDelay) {
    Synth synth;
    Tone tone = Steady(Waveform::Sine, 440.0f, 1.0f);
    tone.vibratoHz = 2.0f;
    tone.vibratoDepth = 2.0f;
    // The cycle starts when the delay ends, so the 0.25 s windows below each cover one half of it.
    // An average of 1.27 semitones takes 440 Hz up to about 473 or down to about 408.
    tone.vibratoDelay = 0.3f;
    const auto s = synth.RenderTone(tone);
    EXPECT_NEAR(PitchOf(s, 0.02, 0.28), 440.0f, 6.0f) << "steady before the delay";
    // Half a vibrato cycle sharp, then half flat, by about 0.64 of two semitones on average.
    EXPECT_NEAR(PitchOf(s, 0.30, 0.55), 473.0f, 8.0f);
    EXPECT_NEAR(PitchOf(s, 0.55, 0.80), 407.0f, 8.0f);
}

TEST(Synth, AddToneWrapsAroundALoopingBuffer) {
    Synth synth;
    std::vector<float> loop(1000, 0.0f);
    Tone tone = Steady(Waveform::Square, 441.0f, 400.0f / RATE);
    // The tone runs 400 held samples plus about 88 of release from 900, ending near 1388, which
    // wraps to 388. So index 125 is still in the held part, while 400 lies just past the end and
    // must stay untouched.
    synth.AddTone(loop, 900, tone, 1.0f, true);
    EXPECT_EQ(loop.size(), 1000u) << "a looping buffer keeps its length";
    EXPECT_GT(std::fabs(loop[125]), 0.5f) << "the tail continues at the start";
    EXPECT_EQ(loop[400], 0.0f);

    std::vector<float> open(1000, 0.0f);
    synth.AddTone(open, 900, tone);
    EXPECT_GE(open.size(), 1300u) << "an open buffer grows to hold the tone";
    EXPECT_EQ(open[100], 0.0f);
}

TEST(Synth, NoteNumbersAndFrequencies) {
    struct Case {
        const char* name;
        int midi;
    };
    // The octave number changes at C, so Cb4 is the same key as B3. The range is 0 to 127: G#9
    // would be 128 and gives -1, the answer for unreadable names too.
    for (const Case& c : {Case{"C4", 60}, Case{"A4", 69}, Case{"C#4", 61}, Case{"Db4", 61},
                          Case{"Bb3", 58}, Case{"B3", 59}, Case{"Cb4", 59}, Case{"c5", 72},
                          Case{"C-1", 0}, Case{"G9", 127}, Case{"G#9", -1}, Case{"H4", -1},
                          Case{"C", -1}, Case{"C10", -1}, Case{"", -1}, Case{"C#x", -1}}) {
        EXPECT_EQ(Synth::NoteNumber(c.name), c.midi) << c.name;
    }
    EXPECT_FLOAT_EQ(Synth::MidiToHz(69), 440.0f);
    EXPECT_FLOAT_EQ(Synth::MidiToHz(81), 880.0f);
    EXPECT_NEAR(Synth::MidiToHz(60), 261.626f, 0.01f);
}

TEST(Synth, LowPassKeepsLowsAndCutsHighs) {
    Synth synth;
    auto low = synth.RenderTone(Steady(Waveform::Sine, 200.0f, 0.5f));
    auto high = synth.RenderTone(Steady(Waveform::Sine, 10000.0f, 0.5f));
    const float lowBefore = Synth::Rms(low);
    const float highBefore = Synth::Rms(high);
    Synth::LowPass(low, 1000.0f);
    Synth::LowPass(high, 1000.0f);
    EXPECT_GT(Synth::Rms(low) / lowBefore, 0.95f);
    // 10 kHz is about 3.3 octaves above the cutoff, so roughly 40 dB down, a factor of 0.01.
    EXPECT_LT(Synth::Rms(high) / highBefore, 0.02f);  // two poles: 12 dB an octave
}

TEST(Synth, CircularFiltersLeaveNoSeamInALoop) {
    // Exactly 100 periods of a 441 Hz square: filtered as a loop, the result stays periodic right
    // from its first sample; filtered plainly, the start has a settling transient.
    std::vector<float> loop(44100 / 441 * 100);
    // A quarter high and three quarters low averages -0.5, which gives RemoveDc a real offset to
    // settle.
    for (size_t i = 0; i < loop.size(); ++i) loop[i] = (i % 100) < 25 ? 1.0f : -1.0f;
    auto circular = loop;
    auto plain = loop;
    Synth::LowPass(circular, 2000.0f, 0.7071f, true);
    Synth::RemoveDc(circular, true);
    Synth::LowPass(plain, 2000.0f);
    Synth::RemoveDc(plain);
    float circularDrift = 0, plainDrift = 0;
    // Start of the last period, which lies far enough in to be settled even in the plain copy.
    const size_t last = loop.size() - 100;
    for (size_t i = 0; i < 100; ++i) {
        circularDrift = std::max(circularDrift, std::fabs(circular[i] - circular[last + i]));
        plainDrift = std::max(plainDrift, std::fabs(plain[i] - plain[last + i]));
    }
    EXPECT_LT(circularDrift, 0.01f);
    EXPECT_GT(plainDrift, 0.1f) << "the fixture must show the seam the circular mode avoids";
}

TEST(Synth, HighPassAndRemoveDcTakeOutAnOffset) {
    std::vector<float> offset(44100, 0.5f);
    auto hp = offset;
    Synth::RemoveDc(offset);
    Synth::HighPass(hp, 200.0f);
    EXPECT_LT(std::fabs(offset.back()), 0.01f);
    EXPECT_LT(std::fabs(hp[2000]), 0.001f);
}

TEST(Synth, EchoRepeatsAndWrapsInALoop) {
    std::vector<float> open(1000, 0.0f);
    open[0] = 1.0f;
    Synth::Echo(open, 100.0 / RATE, 0.5f, 0.4f);
    EXPECT_FLOAT_EQ(open[0], 1.0f);
    // The first repeat has the mix level 0.4, and each later one is multiplied by the feedback
    // 0.5.
    EXPECT_FLOAT_EQ(open[100], 0.4f);
    EXPECT_FLOAT_EQ(open[200], 0.2f);
    EXPECT_FLOAT_EQ(open[300], 0.1f);
    EXPECT_GT(open.size(), 1000u) << "an open buffer grows for the repeats";

    std::vector<float> loop(1000, 0.0f);
    loop[950] = 1.0f;
    // The repeat of 950 falls at 1050, which wraps to 50. Ten repeats later the echo lands there
    // again at 0.4 * 0.5^10, about 0.0004, within the tolerance.
    Synth::Echo(loop, 100.0 / RATE, 0.5f, 0.4f, true);
    EXPECT_EQ(loop.size(), 1000u);
    // Around a loop the repeats come round again, a ten-times-fed-back whisper on top.
    EXPECT_NEAR(loop[50], 0.4f, 0.001f) << "the repeat past the end sounds at the start";
    EXPECT_NEAR(loop[150], 0.2f, 0.001f);
}

TEST(Synth, SoftClipIsBoundedSmoothAndNearlyLinearWhenQuiet) {
    // Below any possible output, so the first monotonic check passes.
    float previous = -2.0f;
    for (float x = -10.0f; x <= 10.0f; x += 0.01f) {
        const float y = Synth::SoftClip(x);
        ASSERT_LE(std::fabs(y), 1.0f) << x;
        ASSERT_GE(y, previous) << "monotonic at " << x;
        ASSERT_FLOAT_EQ(Synth::SoftClip(-x), -y);
        previous = y;
    }
    EXPECT_NEAR(Synth::SoftClip(0.1f), 0.1f, 0.001f);
    EXPECT_NEAR(Synth::SoftClip(1.0f), std::tanh(1.0f), 0.03f);
    std::vector<float> loud{0.0f, 0.5f, 3.0f, -50.0f};
    Synth::SoftClip(loud, 2.0f);
    EXPECT_NEAR(loud[1], Synth::SoftClip(1.0f), 1e-6f) << "drive scales the input";
    // The curve reaches exactly 1 at a driven input of 6, where tanh would only come close.
    EXPECT_EQ(loud[2], 1.0f);
    EXPECT_EQ(loud[3], -1.0f);
}

TEST(Synth, NormalizeAndFadeOut) {
    std::vector<float> s{0.1f, -0.4f, 0.2f, 0.3f};
    Synth::Normalize(s, 0.8f);
    EXPECT_FLOAT_EQ(s[1], -0.8f);
    EXPECT_FLOAT_EQ(s[0], 0.2f);
    std::vector<float> silent(10, 0.0f);
    // Silence has no peak to scale from, and must stay silence.
    Synth::Normalize(silent, 1.0f);
    EXPECT_EQ(Synth::Peak(silent), 0.0f);

    std::vector<float> ones(100, 1.0f);
    Synth::FadeOut(ones, 50.0 / RATE);
    // The fade covers the last 50 samples, so 49 is the last one before it and 99 ends at zero.
    EXPECT_FLOAT_EQ(ones[49], 1.0f);
    EXPECT_LT(ones[75], 0.55f);
    EXPECT_FLOAT_EQ(ones[99], 0.0f);
}

}  // namespace
}  // namespace engine
