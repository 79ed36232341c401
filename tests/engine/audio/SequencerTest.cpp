// Patterns, timing, looping and mixing of the step sequencer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/Sequencer.h"

namespace engine {
namespace {

// 120 beats a minute, four steps a beat: a step is 0.125 s, 5512.5 samples.
constexpr float BPM = 120.0f;
constexpr double STEP = 0.125;

Instrument Pluck() {
    Instrument inst;
    inst.tone.wave = Waveform::Square;
    inst.tone.envelope = {0.002f, 0.0f, 1.0f, 0.01f, 1};
    inst.gate = 0.5f;
    return inst;
}

// RMS of a window of the given step, so a test can ask "does step k sound?".
float StepLevel(const std::vector<float>& s, double step, double part = 1.0) {
    const size_t a = Synth::SecondsToSamples(step * STEP);
    const size_t b = std::min(s.size(), Synth::SecondsToSamples((step + part) * STEP));
    if (a >= b) return 0.0f;
    return Synth::Rms(
        std::vector<float>(s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b)));
}

TEST(Sequencer, LengthFollowsTempoAndTheLongestVoice) {
    Sequencer seq(BPM);
    seq.AddVoice(Pluck(), "C4 . . . | E4 . . .");
    seq.AddVoice(Pluck(), "C3:16");
    EXPECT_EQ(seq.StepCount(), 16);
    EXPECT_DOUBLE_EQ(seq.StepSeconds(), STEP);
    EXPECT_EQ(seq.LengthSamples(), 88200u);
    Synth synth;
    EXPECT_EQ(seq.Render(synth, true).size(), 88200u);
}

TEST(Sequencer, NotesRestsTiesAndLengthsLandOnTheirSteps) {
    struct Case {
        const char* pattern;
        std::vector<int> sounding;  // steps that carry sound in the first half of the step
    };
    const Case cases[] = {
        {". . C5 .", {2}},    {"C5 - - .", {0, 1, 2}}, {"C5:3 .", {0, 1, 2}},
        {"72 . . .", {0}},    {". - C5 .", {2}},  // a tie after a rest holds the rest
        {".:2 C5 -", {2, 3}},
    };
    for (const Case& c : cases) {
        Sequencer seq(BPM);
        Instrument inst = Pluck();
        inst.gate = 0.9f;
        seq.AddVoice(inst, c.pattern);
        Synth synth;
        const auto s = seq.Render(synth, false);
        for (int step = 0; step < 4; ++step) {
            const bool sounds =
                std::find(c.sounding.begin(), c.sounding.end(), step) != c.sounding.end();
            EXPECT_EQ(StepLevel(s, step, 0.5) > 0.3f, sounds) << c.pattern << " step " << step;
        }
    }
}

TEST(Sequencer, NamesAndMidiNumbersAreTheSameNote) {
    Sequencer byName(BPM), byNumber(BPM);
    byName.AddVoice(Pluck(), "C5 A4 F#3");
    byNumber.AddVoice(Pluck(), "72 69 54");
    Synth a, b;
    EXPECT_EQ(byName.Render(a, false), byNumber.Render(b, false));
}

TEST(Sequencer, ShortVoicesRepeatToTheEnd) {
    Sequencer seq(BPM);
    seq.AddVoice(Pluck(), "C5 . . .");
    seq.AddVoice(Pluck(), ".:12");  // only sets the length
    Synth synth;
    const auto s = seq.Render(synth, true);
    for (int step = 0; step < 12; ++step) {
        EXPECT_EQ(StepLevel(s, step, 0.4) > 0.3f, step % 4 == 0) << step;
    }
}

TEST(Sequencer, LoopFoldsTheLastTailOntoTheStart) {
    Instrument ringing = Pluck();
    ringing.tone.envelope.release = 0.3f;  // rings 2.4 steps past its step
    Sequencer seq(BPM);
    seq.AddVoice(ringing, ". . . C5");
    Synth a, b;
    const auto looped = seq.Render(a, true);
    const auto once = seq.Render(b, false);
    EXPECT_EQ(looped.size(), seq.LengthSamples());
    EXPECT_GT(StepLevel(looped, 0, 0.5), 0.05f) << "the tail sounds at the start of the loop";
    EXPECT_GT(once.size(), seq.LengthSamples()) << "played once, the tail runs past the end";
    EXPECT_EQ(StepLevel(once, 0, 0.5), 0.0f);
}

TEST(Sequencer, LoopedTuneIsTheSteadyStateOfPlayingItOverAndOver) {
    // Rendered as a loop, one pass must equal the third pass of the tune played four times in a
    // row: tails, echoes and all. Any seam would show as a difference near the start.
    Instrument lead = Pluck();
    lead.tone.envelope.release = 0.2f;
    lead.echoSteps = 3.0f;
    lead.echoFeedback = 0.2f;
    const char* pattern = "C5 E5 G5 . B4 - . D5";
    Sequencer loop(BPM), four(BPM);
    loop.AddVoice(lead, pattern);
    const std::string p(pattern);
    four.AddVoice(lead, p + " " + p + " " + p + " " + p);
    Synth a, b;
    const auto looped = loop.Render(a, true);
    const auto played = four.Render(b, false);
    const size_t n = looped.size();
    float worst = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        worst = std::max(worst, std::fabs(looped[i] - played[2 * n + i]));
    }
    // Echoes reach back more than one pass; two passes of history leave only feedback^5 unheard.
    EXPECT_LT(worst, 0.002f);
}

TEST(Sequencer, ChipChordsAndAccents) {
    Sequencer plain(BPM), chord(BPM);
    plain.AddVoice(Pluck(), "C4:4");
    chord.AddVoice(Pluck(), "C4~47:4");
    Synth a, b;
    EXPECT_NE(plain.Render(a, false), chord.Render(b, false));

    Tone hit;
    hit.wave = Waveform::Noise;
    hit.hz = 44100.0f;
    hit.held = 0.05f;
    Sequencer drums(BPM);
    drums.AddDrums({{'s', {hit}}}, "S.s.");
    Synth c;
    const auto s = drums.Render(c, false);
    EXPECT_NEAR(StepLevel(s, 2, 0.3) / StepLevel(s, 0, 0.3), Sequencer::UNACCENTED, 0.1f);
}

TEST(Sequencer, UnreadableTokensAreRestsWithALogLine) {
    Debug::Clear();
    Sequencer seq(BPM);
    seq.AddVoice(Pluck(), "C4 H7 X:2 C4:zz");
    seq.AddDrums({}, "k.");
    EXPECT_EQ(seq.StepCount(), 5) << "C4, H7, X for two steps, C4 for one";
    EXPECT_TRUE(Debug::Contains("SYNTH: cannot read the note 'H7'"));
    EXPECT_TRUE(Debug::Contains("SYNTH: cannot read the length in 'C4:zz'"));
    EXPECT_TRUE(Debug::Contains("SYNTH: the drum kit has no 'k'"));
    Synth synth;
    const auto s = seq.Render(synth, false);
    EXPECT_GT(StepLevel(s, 0, 0.4), 0.3f);
    EXPECT_EQ(StepLevel(s, 1, 1.0), 0.0f);
    EXPECT_GT(StepLevel(s, 4, 0.4), 0.3f);
}

}  // namespace
}  // namespace engine
