// The game's sounds, synthesized from small recipes at start-up.
#include "content/sounds/SoundRecipes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <future>
#include <sstream>

#include "engine/Async.h"
#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

namespace content {

using engine::Envelope;
using engine::Instrument;
using engine::Sequencer;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

namespace {

// Melodies and bar templates are written so that the lengths in each bar add up to this: "B4:6
// G4:2 E5:4 D5:2 B4:2" is 6 + 2 + 4 + 2 + 2 = 16.
constexpr int STEPS_PER_BAR = 16;

ClipPtr MakeClip(const char* name, std::vector<float> samples) {
    return std::make_shared<const engine::AudioClip>(name, std::move(samples));
}

// ---- instruments -------------------------------------------------------------------------

Tone MakeTone(Waveform wave, float hz, float held, Envelope envelope, float volume = 1.0f) {
    // Duty, slide, vibrato and arpeggio are not parameters: they keep the defaults of Tone until
    // the caller sets them on the result.
    Tone tone;
    tone.wave = wave;
    tone.hz = hz;
    tone.held = held;
    tone.envelope = envelope;
    tone.volume = volume;
    return tone;
}

Instrument LeadSquare(float duty) {
    Instrument lead;
    lead.tone.wave = Waveform::Square;
    lead.tone.duty = duty;
    lead.tone.envelope = {0.004f, 0.12f, 0.65f, 0.06f, 2};
    lead.tone.vibratoHz = 5.5f;
    lead.tone.vibratoDepth = 0.15f;
    // The delay leaves short notes steady and lets the long ones waver.
    lead.tone.vibratoDelay = 0.18f;
    lead.gate = 0.9f;
    // The echo is counted in steps rather than seconds, so it stays in time whatever bpm the sheet
    // sets.
    lead.echoSteps = 3.0f;
    lead.echoFeedback = 0.25f;
    lead.echoMix = 0.3f;
    return lead;
}

Instrument LeadSaw() {
    // Starting from the square lead keeps its vibrato, gate and echo. A change to those in
    // LeadSquare therefore also changes the saw.
    Instrument lead = LeadSquare(0.5f);
    lead.tone.wave = Waveform::Saw;
    lead.tone.envelope = {0.006f, 0.15f, 0.6f, 0.05f, 2};
    // A little scoop up into each note gives the saw its snarl.
    lead.slideSemitones = -0.7f;
    lead.slideTime = 0.03f;
    return lead;
}

Instrument LeadTriangle() {
    Instrument lead;
    lead.tone.wave = Waveform::Triangle;
    lead.tone.envelope = {0.01f, 0.25f, 0.75f, 0.14f, 2};
    lead.tone.vibratoHz = 5.0f;
    lead.tone.vibratoDepth = 0.25f;
    lead.tone.vibratoDelay = 0.2f;
    lead.gate = 0.92f;
    lead.echoSteps = 3.0f;
    lead.echoFeedback = 0.35f;
    lead.echoMix = 0.35f;
    return lead;
}

// A struck sine with a long echo: reads as a bell or a music box.
Instrument PluckedSine() {
    Instrument pluck;
    pluck.tone.wave = Waveform::Sine;
    // With a third value of zero the note dies away by itself even while it is held, which is what
    // makes it sound struck rather than blown.
    pluck.tone.envelope = {0.002f, 0.35f, 0.0f, 0.05f, 3};
    pluck.gate = 1.0f;
    pluck.echoSteps = 3.0f;
    pluck.echoFeedback = 0.3f;
    pluck.echoMix = 0.4f;
    return pluck;
}

Instrument BassTriangle() {
    Instrument bass;
    bass.tone.wave = Waveform::Triangle;
    bass.tone.envelope = {0.003f, 0.05f, 0.9f, 0.03f, 1};
    bass.gate = 0.8f;
    return bass;
}

Instrument ThinSquare(float duty) {
    Instrument arp;
    arp.tone.wave = Waveform::Square;
    arp.tone.duty = duty;
    arp.tone.envelope = {0.002f, 0.08f, 0.3f, 0.04f, 2};
    arp.gate = 0.7f;
    return arp;
}

// One voice sounding a whole chord by stepping through its notes faster than the ear follows.
Instrument ChipChord() {
    // The notes it steps through are not set here. They come from the pattern, as the offsets
    // after "~" that FillBar writes for C.
    Instrument chord = ThinSquare(0.25f);
    chord.tone.arpeggioHz = 40.0f;
    chord.tone.envelope = {0.002f, 0.1f, 0.45f, 0.05f, 2};
    chord.gate = 0.8f;
    return chord;
}

Sequencer::DrumKit Kit() {
    // A letter may layer several tones that start together. A new letter in a drum pattern needs
    // an entry here.
    Sequencer::DrumKit kit;
    Tone kick = MakeTone(Waveform::Sine, 150.0f, 0.03f, {0.001f, 0.0f, 1.0f, 0.16f, 2}, 1.0f);
    // The fast fall from 150 to 42 Hz is heard as a thump rather than a note, and the very short
    // noise of kickClick gives it a clear start.
    kick.slideTo = 42.0f;
    kick.slideTime = 0.12f;
    const Tone kickClick =
        MakeTone(Waveform::Noise, 9000.0f, 0.001f, {0.0005f, 0.0f, 1.0f, 0.008f, 1}, 0.35f);
    kit['k'] = {kick, kickClick};

    // The snare is two layers: noise for the rattle and a falling triangle for the drum's skin,
    // which dies in half the time of the hiss (0.07 against 0.14).
    const Tone snareHiss =
        MakeTone(Waveform::Noise, 14000.0f, 0.01f, {0.001f, 0.0f, 1.0f, 0.14f, 3}, 0.55f);
    Tone snareBody =
        MakeTone(Waveform::Triangle, 230.0f, 0.02f, {0.001f, 0.0f, 1.0f, 0.07f, 2}, 0.55f);
    snareBody.slideTo = 150.0f;
    kit['s'] = {snareHiss, snareBody};

    kit['h'] = {
        MakeTone(Waveform::Noise, 44100.0f, 0.002f, {0.0005f, 0.0f, 1.0f, 0.035f, 3}, 0.22f)};
    // The same noise as 'h', but with a release of 0.16 instead of 0.035, so it rings on where 'h'
    // is a short tick.
    kit['o'] = {MakeTone(Waveform::Noise, 44100.0f, 0.01f, {0.001f, 0.0f, 1.0f, 0.16f, 2}, 0.18f)};
    kit['r'] = {
        MakeTone(Waveform::Square, 1700.0f, 0.003f, {0.0005f, 0.0f, 1.0f, 0.02f, 2}, 0.16f)};
    Tone tom = MakeTone(Waveform::Triangle, 210.0f, 0.03f, {0.001f, 0.0f, 1.0f, 0.12f, 2}, 0.6f);
    tom.slideTo = 95.0f;
    kit['t'] = {tom};
    return kit;
}

// ---- arranging -------------------------------------------------------------------------------

// A chord by name, one a bar: "Am", "F#", "Bb", "B7", "Cm".
struct Chord {
    int root = 0;  // pitch class, 0 = C
    // In semitones above the root: 4 for a major chord, 3 for a minor one.
    int third = 4;
    // Adds the minor seventh, 10 semitones above the root.
    bool seventh = false;
};

Chord ParseChord(std::string_view name) {
    Chord chord;
    // A second character of '#' or 'b' belongs to the root, so "Bb" is B flat major, while in "Bm"
    // the root is "B" and the 'm' is left for the loop below.
    const size_t rootLength = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
    // The octave is there because a note name needs one. It drops out again below, where just the
    // pitch class is kept: "F#7" reads F#4, note 66, and 66 % 12 gives 6.
    const int midi = Synth::NoteNumber(std::string(name.substr(0, rootLength)) + "4");
    UA_CHECK(midi >= 0, "start every chord name with a note name");
    // The second modulo keeps the root within 0 to 11 for a negative number too, as % keeps the
    // sign in C++.
    chord.root = (midi % 12 + 12) % 12;
    // Characters other than 'm' and '7' are skipped without a warning, so "Cmaj7" would be read as
    // C minor with a seventh. Use the forms listed at Chord.
    for (char c : name.substr(rootLength)) {
        if (c == 'm') {
            chord.third = 3;
        }
        if (c == '7') {
            chord.seventh = true;
        }
    }
    return chord;
}

// Chord tones counted upwards from the root in the given octave: root, third, fifth, seventh (or
// the octave), then the same an octave up.
int ChordTone(const Chord& chord, int octave, int index) {
    // MIDI numbering, where C4 is 60: for "Am" in octave 4 this is 5 * 12 + 9 = 69, which is A4.
    const int base = (octave + 1) * 12 + chord.root;
    // Index 3 is the one that depends on the seventh. For "Em" in octave 4 the indexes 0 2 3 4 5
    // give 64 71 76 79 83.
    const int tones[] = {0, chord.third, 7, chord.seventh ? 10 : 12, 12 + chord.third, 19, 24};
    // Template digits 7 to 9 are held at the last entry, two octaves above the root, instead of
    // reading past the table.
    return base + tones[std::clamp(index, 0, 6)];
}

std::string ChipChordOffsets(const Chord& chord) {
    // Each offset is one character, so the seventh, 10 semitones up, is written as 'a'. The root
    // is not listed, as it is the note in front: "Am" gives "~37" and "B7" gives "~47a".
    std::string offsets = "~";
    offsets += static_cast<char>('0' + chord.third);
    offsets += '7';
    if (chord.seventh) {
        offsets += 'a';
    }
    return offsets;
}

// Writes one bar of a voice from a template. Bass templates use R (root), O (octave), F (fifth
// above), f (fifth below), T (third); arpeggio templates use digits 0 to 6 for the chord tones
// and C for the whole chord as a chip chord. ".", "-" and ":n" pass through unchanged.
std::string FillBar(std::string_view templ, const Chord& chord, int octave) {
    // The pattern comes out as MIDI numbers with the lengths copied: "R:6 F:2 O:4 F:4" for "Em" in
    // octave 2 becomes "40:6 47:2 52:4 47:4 ".
    std::istringstream tokens{std::string(templ)};
    std::string out;
    std::string token;
    const int root = (octave + 1) * 12 + chord.root;
    while (tokens >> token) {
        // The length keeps its colon, so "R:6" splits into "R" and ":6". Without a colon the
        // length is empty and the head is the whole token.
        const size_t colon = token.find(':');
        const std::string length = colon == std::string::npos ? "" : token.substr(colon);
        const std::string head = token.substr(0, colon);
        std::string note = head;  // rests and ties as they are
        // Longer heads, such as a note name like "A4", are never replaced, so a template may also
        // hold fixed notes.
        if (head.size() == 1) {
            switch (head[0]) {
                case 'R':
                    note = std::to_string(root);
                    break;
                case 'O':
                    note = std::to_string(root + 12);
                    break;
                case 'F':
                    note = std::to_string(root + 7);
                    break;
                case 'f':
                    // The fifth is 7 semitones up, so the one an octave lower is 7 - 12 = -5.
                    note = std::to_string(root - 5);
                    break;
                case 'T':
                    note = std::to_string(root + chord.third);
                    break;
                case 'C':
                    // For "Am" in octave 4 this writes "69~37": the root followed by the offsets
                    // that the arpeggio runs through.
                    note = std::to_string(root) + ChipChordOffsets(chord);
                    break;
                default:
                    // The cast matters because isdigit is undefined for a negative char.
                    if (std::isdigit(static_cast<unsigned char>(head[0]))) {
                        note = std::to_string(ChordTone(chord, octave, head[0] - '0'));
                    }
            }
        }
        // The space ends the token. Without it the next number would run into this one.
        out += note + length + " ";
    }
    return out;
}

// A voice written as one bar and fitted to each chord in turn by AddPart. The template is a view,
// so it must point at text that outlives the sheet, as the string literals used here do.
struct Part {
    Instrument instrument;
    std::string_view barTemplate;  // empty: the part is left out
    int octave = 3;
    // A part that has a template must also set its volume, as the default is silence.
    float volume = 0.0f;
};

// What is composed about a tune, as plain data. PrepareTune turns it into voices. Its string views
// do not own their text, so the patterns must be literals or live as long as the sheet is in use.
struct TuneSheet {
    const char* name = "";
    float bpm = 120.0f;
    uint32_t seed = 1;
    // In semitones, for the melody, bass and accompaniment alike. The drums are left as they are.
    int transpose = 0;
    // The number of chords sets the length of the tune: the melody and the drums have to fill just
    // as many bars.
    std::vector<std::string_view> chords;  // one a bar
    std::string_view melody;
    Instrument lead;
    float leadVolume = 0.35f;
    Part bass;
    Part accompaniment;
    std::string_view drumBar;
    std::string_view drumFill;  // the last bar's drums, leading back into the loop
    float drumVolume = 0.5f;
    // Unlike drumBar, this goes to the sequencer as the one bar it is, with no fill for the last
    // bar.
    std::string_view hatBar;
    float hatVolume = 0.5f;
    float cutoffHz = 9000.0f;
};

// A voice that does not fill its bars would drift against the others on every loop; the
// recipe still builds, and the warning makes the tests fail.
void CheckBars(const char* tune, const char* voice, std::string_view pattern,
               const Instrument& instrument, int bars) {
    // A sequencer holding this one voice has that voice's length as its step count. The tempo
    // given is of no matter, as steps are counted, not seconds.
    Sequencer probe(120.0f);
    probe.AddVoice(instrument, pattern);
    // For a tune of 8 chords the voice must last 16 * 8 = 128 steps.
    if (probe.StepCount() != STEPS_PER_BAR * bars) {
        engine::Debug::LogWarning(std::string("SOUNDS: the ") + voice + " of " + tune + " lasts " +
                                  std::to_string(probe.StepCount()) + " steps instead of " +
                                  std::to_string(STEPS_PER_BAR * bars));
    }
}

void AddPart(Sequencer& seq, const char* tune, const char* voice, const Part& part,
             const std::vector<Chord>& chords, int transpose) {
    if (part.barTemplate.empty()) {
        return;
    }
    std::string pattern;
    for (const Chord& chord : chords) {
        // The bar line is written as in the melodies.
        pattern += FillBar(part.barTemplate, chord, part.octave) + "| ";
    }
    Instrument inst = part.instrument;
    // Added to a copy, so the sheet stays as it was, and on top of any transposition the
    // instrument already has. The chords themselves are parsed untransposed, which keeps them
    // readable next to the melody.
    inst.transpose += transpose;
    CheckBars(tune, voice, pattern, inst, static_cast<int>(chords.size()));
    seq.AddVoice(inst, pattern, part.volume);
}

// A tune with its patterns read (which may log) but not yet rendered (which does not), so the
// rendering can run on a worker thread.
struct PreparedTune {
    // The name is a copy, so a prepared tune no longer needs its sheet for it once rendering
    // starts.
    std::string name;
    Sequencer sequencer{120.0f};
    uint32_t seed = 1;
    float cutoffHz = 9000.0f;
};

PreparedTune PrepareTune(const TuneSheet& sheet) {
    std::vector<Chord> chords;
    for (std::string_view name : sheet.chords) {
        chords.push_back(ParseChord(name));
    }
    // The chords decide the length, and each pitched voice is checked against it.
    const int bars = static_cast<int>(chords.size());

    PreparedTune tune{sheet.name, Sequencer(sheet.bpm), sheet.seed, sheet.cutoffHz};
    // A reference into the tune being returned: adding the voices to a copy of the sequencer would
    // lose them.
    Sequencer& seq = tune.sequencer;
    Instrument lead = sheet.lead;
    // The melody moves by the same amount as the parts in AddPart. Changing one and not the other
    // would put the tune out of key with its chords.
    lead.transpose += sheet.transpose;
    CheckBars(sheet.name, "melody", sheet.melody, lead, bars);
    seq.AddVoice(lead, sheet.melody, sheet.leadVolume);
    AddPart(seq, sheet.name, "bass", sheet.bass, chords, sheet.transpose);
    AddPart(seq, sheet.name, "accompaniment", sheet.accompaniment, chords, sheet.transpose);

    const Sequencer::DrumKit kit = Kit();
    if (!sheet.drumBar.empty()) {
        std::string drums;
        // One bar fewer than the tune has, as the fill takes the last: 8 chords give 7 times
        // drumBar and then drumFill. Drum patterns do not pass through CheckBars, so keep each at
        // 16 characters, one a step.
        for (int bar = 0; bar + 1 < bars; ++bar) {
            drums += std::string(sheet.drumBar) + "|";
        }
        // Without a fill the plain bar is used once more, so the drums still cover the whole tune.
        drums += sheet.drumFill.empty() ? sheet.drumBar : sheet.drumFill;
        seq.AddDrums(kit, drums, sheet.drumVolume);
    }
    if (!sheet.hatBar.empty()) {
        seq.AddDrums(kit, sheet.hatBar, sheet.hatVolume);
    }
    return tune;
}

ClipPtr RenderTune(const PreparedTune& tune) {
    Synth synth(tune.seed);
    std::vector<float> samples = tune.sequencer.Render(synth, true);
    // The filter comes before the peak is measured, since it changes the peaks.
    Synth::LowPass(samples, tune.cutoffHz, 0.7071f, true);
    // Gentle saturation glues the voices and tames the few peaks where they pile up. The loudest
    // sample goes in at DRIVE and comes out at SoftClip(DRIVE), so one pass also sets the peak.
    constexpr float DRIVE = 1.25f;
    const float peak = Synth::Peak(samples);
    // A silent tune has no peak to divide by and is left as it is.
    if (peak > 0.0f) {
        // With a peak of 0.5 the input gain is 1.25 / 0.5 = 2.5: the loudest sample reaches
        // SoftClip as 1.25 and leaves as MUSIC_PEAK, while quieter ones are bent less.
        const float in = DRIVE / peak;
        const float out = SoundRecipes::MUSIC_PEAK / Synth::SoftClip(DRIVE);
        for (float& s : samples) {
            s = Synth::SoftClip(s * in) * out;
        }
    }
    return std::make_shared<const engine::AudioClip>(tune.name, std::move(samples));
}

ClipPtr BuildTune(const TuneSheet& sheet) {
    // Both stages on the calling thread, for a tune asked for by itself. MakeAll and
    // RenderTunesInParallel keep the stages apart.
    return RenderTune(PrepareTune(sheet));
}

// Tunes are most of the start-up work and independent of each other: each renders on its own
// thread. The result does not depend on the threads, as every tune has its own seeded synth.
std::vector<ClipPtr> RenderTunesInParallel(const std::vector<TuneSheet>& sheets) {
    // All tunes are prepared before the first thread starts. The threads hold references into this
    // vector, and a later push_back could move its elements away under them.
    std::vector<PreparedTune> prepared;
    for (const TuneSheet& sheet : sheets) {
        prepared.push_back(PrepareTune(sheet));
    }
    std::vector<std::future<ClipPtr>> pending;
    for (const PreparedTune& tune : prepared) {
        pending.push_back(engine::Async([&tune] { return RenderTune(tune); }));
    }
    std::vector<ClipPtr> clips;
    // Taking the results in the order of the sheets keeps that order in the list, whichever thread
    // ends first. It also waits for each thread while the prepared tunes it reads still exist.
    for (auto& clip : pending) {
        clips.push_back(clip.get());
    }
    return clips;
}

// Effects are levelled by how loud they are at their height (the RMS of their loudest 50 ms), not
// by their peaks: a square-wave coin and a noisy crash of one peak differ by 5 dB to the ear. The
// crash, the sound of play, is the loudest; jingles and chimes sit under it, clicks and ticks
// under those, and the music source plays below them all. No peak passes EFFECT_PEAK.
// Effects end at exactly zero so the mixer never cuts one off mid-swing.
ClipPtr FinishEffect(const char* name, std::vector<float> samples, float loudnessDb,
                     float cutoffHz = 12000.0f) {
    // The constant offset goes first, as it would count towards both the peak and the loudness
    // measured below.
    Synth::RemoveDc(samples);
    Synth::LowPass(samples, cutoffHz);
    // With the peak at 1, the gain worked out next is also the peak that the effect ends up with.
    Synth::Normalize(samples, 1.0f);
    const float loudest = Synth::LoudestRms(samples);
    // An effect at -14 dB needs an RMS of 10^(-14/20), about 0.2. If its loudest stretch measures
    // 0.5 at full peak, the gain is about 0.4. A silent effect gets 1, which avoids the division
    // by zero.
    const float gain = loudest > 0.0f ? std::pow(10.0f, loudnessDb / 20.0f) / loudest : 1.0f;
    // Where the cap applies, the effect comes out quieter than loudnessDb asks. This happens to
    // sounds with high peaks and little body.
    const float peak = std::min(SoundRecipes::EFFECT_PEAK, gain);
    Synth::Normalize(samples, peak);
    // Tails below -60 dB are cut: the sound service holds a play's slot for 70 % of the clip,
    // so inaudible tails would hold it for nothing.
    Synth::TrimTail(samples, 0.001f * peak, 0.005);
    // The fade has to follow the trim, which cuts the end off and would take the fade with it.
    Synth::FadeOut(samples, 0.004);
    return MakeClip(name, std::move(samples));
}

// Turns a start time into the sample offset that AddTone expects.
size_t At(double seconds) {
    return Synth::SecondsToSamples(seconds);
}

// ---- the tunes -------------------------------------------------------------------------------

TuneSheet MenuSheet() {
    TuneSheet sheet;
    sheet.name = "menuMusic";
    sheet.bpm = 100.0f;
    sheet.seed = 11;
    sheet.chords = {"Em", "C", "G", "D", "Em", "C", "Am", "B7"};
    // Eight bars for the eight chords, parted by "|". The number after a colon is the length in
    // steps, and "." is a rest.
    sheet.melody =
        "B4:6 G4:2 E5:4 D5:2 B4:2 | C5:6 B4:2 G4:4 E4:4 | D5:6 B4:2 G5:4 F#5:2 D5:2 | "
        "A4:8 .:4 F#4:2 A4:2 | B4:6 G4:2 E5:4 F#5:2 G5:2 | A5:6 G5:2 E5:4 C5:4 | "
        "C5:4 E5:4 A5:4 G5:2 E5:2 | F#5:8 D#5:4 B4:4";
    sheet.lead = LeadTriangle();
    sheet.leadVolume = 0.5f;
    // The four values are the instrument, the bar template, the octave and the volume.
    sheet.bass = {BassTriangle(), "R:6 F:2 O:4 F:4", 2, 0.45f};
    sheet.accompaniment = {PluckedSine(), "0 2 3 4 5 4 3 2 0 2 3 4 5 4 3 2", 4, 0.16f};
    sheet.drumBar = "K...r.....K.r...";
    sheet.drumFill = "K...r.....K.r.rr";
    sheet.drumVolume = 0.35f;
    sheet.hatBar = "..h...h...h...h.";
    sheet.hatVolume = 0.35f;
    sheet.cutoffHz = 7000.0f;
    return sheet;
}

TuneSheet IngameSheet() {
    TuneSheet sheet;
    sheet.name = "ingameMusic";
    sheet.bpm = 150.0f;
    sheet.seed = 12;
    // The closing chord is E major, not minor: its third, the G# in the melody's last bar, pulls
    // back to the Am on which the loop starts again.
    sheet.chords = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
    sheet.melody =
        "A4:2 C5:2 E5:3 A5:3 G5:2 E5:2 D5:2 | C5:3 A4:1 F4:2 A4:2 C5:2 F5:2 E5:2 C5:2 | "
        "G4:2 C5:2 E5:2 G5:4 E5:2 F5:2 G5:2 | D5:2 B4:2 G4:2 B4:2 D5:2 G5:2 F5:2 D5:2 | "
        "A5:3 G5:1 E5:2 A5:2 C6:4 B5:2 A5:2 | F5:3 E5:1 C5:2 F5:2 A5:4 G5:2 F5:2 | "
        "G5:2 F5:2 D5:2 B4:2 D5:2 G5:2 F5:2 D5:2 | E5:2 G#5:2 B5:2 E6:2 D6:2 B5:2 G#5:2 E5:2";
    sheet.lead = LeadSquare(0.25f);
    sheet.leadVolume = 0.36f;
    sheet.bass = {BassTriangle(), "R:2 O:2 R:2 O:2 R:2 O:2 R:2 O:2", 2, 0.55f};
    // The chords sound in the gaps, two steps after each low bass note, which gives the tune its
    // bounce.
    sheet.accompaniment = {ChipChord(), ".:2 C:2 .:2 C:2 .:2 C:2 .:2 C:2", 4, 0.12f};
    sheet.drumBar = "K...S...K.K.S...";
    sheet.drumFill = "K...S...K.S.SsSS";
    sheet.drumVolume = 0.5f;
    sheet.hatBar = "h.H.h.H.h.H.h.H.";
    sheet.hatVolume = 0.45f;
    return sheet;
}

TuneSheet EnvironmentSheet(int index) {
    // The array has the size of the count, so a further tune needs a name here, as a missing entry
    // would be null, and its own case below, or it would play the tune of the default branch.
    static constexpr const char* NAMES[SoundRecipes::ENVIRONMENT_TUNE_COUNT] = {
        "environmentTune0", "environmentTune1", "environmentTune2", "environmentTune3",
        "environmentTune4"};
    TuneSheet sheet;
    // The index is not checked here: callers must pass 0 to ENVIRONMENT_TUNE_COUNT - 1.
    // MakeEnvironmentTune wraps its argument first, and MakeEnvironmentTunes counts within the
    // range.
    sheet.name = NAMES[index];
    sheet.seed = 100 + static_cast<uint32_t>(index);
    switch (index) {
        case 0:  // written in E minor, played in F# minor: a square lead over octave bass
            sheet.bpm = 144.0f;
            // The notes below stay in E minor: the written E5, note 76, sounds as 78, an F#5, and
            // the bass and arpeggio move with it.
            sheet.transpose = 2;
            sheet.chords = {"Em", "D", "C", "B7", "Em", "D", "C", "B7"};
            sheet.melody =
                "E5:2 G5:2 B5:3 A5:1 G5:2 F#5:2 E5:2 D5:2 | F#5:3 E5:1 D5:2 A4:2 D5:2 F#5:2 A5:4 | "
                "G5:2 E5:2 C5:2 E5:2 G5:3 A5:1 G5:2 E5:2 | F#5:4 D#5:2 B4:2 D#5:2 F#5:2 A5:2 F#5:2 "
                "| "
                "E5:2 G5:2 B5:3 A5:1 G5:2 B5:2 E6:4 | D6:3 C#6:1 A5:2 F#5:2 A5:2 D6:2 C#6:2 A5:2 | "
                "C6:3 B5:1 G5:2 E5:2 G5:2 C6:2 B5:2 G5:2 | F#5:2 A5:2 D#6:2 F#6:2 D#6:2 B5:2 A5:2 "
                "F#5:2";
            sheet.lead = LeadSquare(0.5f);
            sheet.leadVolume = 0.3f;
            sheet.bass = {BassTriangle(), "R:2 O:2 R:2 O:2 R:2 O:2 R:2 O:2", 2, 0.55f};
            // The figure repeats after six steps, which does not divide 16, so its top note falls
            // on steps 3, 9 and 15 of the bar, across the beat, and the next bar starts it afresh.
            sheet.accompaniment = {ThinSquare(0.125f), "0 1 2 3 2 1 0 1 2 3 2 1 0 1 2 3", 4, 0.1f};
            sheet.drumBar = "K...S...K..KS...";
            sheet.drumFill = "K...S...K.SSS.SS";
            sheet.hatBar = "h.h.h.h.h.h.h.h.";
            break;
        case 1:  // G minor, fast, a snarling saw over a galloping bass
            sheet.bpm = 160.0f;
            sheet.chords = {"Gm", "Eb", "Bb", "F", "Gm", "Eb", "Cm", "D"};
            // A token without a colon lasts one step: the first bar is 1 + 1 + 1 + 1 + 2 + 3 + 1 +
            // 2 + 2 + 2 = 16.
            sheet.melody =
                "G4 . G4 Bb4 D5:2 G5:3 F5 D5:2 Bb4:2 C5:2 | Eb5:3 D5 C5:2 Bb4:2 G4:2 Bb4:2 Eb5:2 "
                "F5:2 | "
                "D5:3 C5 Bb4:2 F4:2 Bb4:2 D5:2 F5:4 | F5:2 Eb5:2 D5:2 C5:2 A4:4 C5:2 F5:2 | "
                "G5 . G5 A5 Bb5:2 A5:2 G5:2 D5:2 Bb4:2 D5:2 | Eb5:2 G5:2 Bb5:3 A5 G5:2 Eb5:2 G5:4 "
                "| "
                "C5:2 Eb5:2 G5:2 C6:2 Bb5:2 G5:2 Eb5:2 G5:2 | F#5:3 G5 A5:4 D5:2 F#5:2 A5:2 C6:2";
            sheet.lead = LeadSaw();
            sheet.leadVolume = 0.26f;
            sheet.bass = {BassTriangle(), "R . R O R . R O R . R O R . R O", 2, 0.55f};
            // The last rest of the pattern is filled by a second chord, which pushes into the next
            // bar.
            sheet.accompaniment = {ChipChord(), "C:2 .:2 C:2 .:2 C:2 .:2 C:2 C:2", 4, 0.1f};
            sheet.drumBar = "K.k.S..kK.k.S...";
            sheet.drumFill = "K.k.S..kS.S.SSSS";
            sheet.hatBar = "hhHhhhHhhhHhhhHh";
            sheet.hatVolume = 0.35f;
            sheet.cutoffHz = 7500.0f;
            break;
        case 2:  // D harmonic minor, slower and eerie: a wavering triangle over a ticking arpeggio
            sheet.bpm = 132.0f;
            sheet.chords = {"Dm", "Bb", "Gm", "A", "Dm", "Bb", "Gm", "A7"};
            sheet.melody =
                "D5:4 F5:2 A5:4 G#5:2 A5:4 | Bb5:6 A5:2 F5:4 D5:4 | G5:4 Bb5:2 D6:4 C6:2 Bb5:2 "
                "A5:2 | "
                "A5:6 E5:2 C#5:4 E5:4 | D6:4 C6:2 A5:4 F5:2 D5:4 | F5:2 Bb5:2 D6:4 C6:2 Bb5:2 A5:2 "
                "G5:2 | "
                "Bb5:4 A5:2 G5:4 F5:2 E5:2 D5:2 | C#5:4 E5:2 G5:4 A5:2 C#6:4";
            sheet.lead = LeadTriangle();
            // Changes this sheet's copy of the lead. The menu tune keeps the narrower vibrato that
            // LeadTriangle sets.
            sheet.lead.tone.vibratoDepth = 0.4f;
            sheet.leadVolume = 0.5f;
            sheet.bass = {BassTriangle(), "R:3 R F:2 R:2 O:2 R:2 F:2 R:2", 2, 0.5f};
            // Index 3 is skipped for 4, the third an octave up, which leaves a wide leap: for "Dm"
            // the figure is 62 65 69 77.
            sheet.accompaniment = {ThinSquare(0.125f), "0 1 2 4 2 1 0 1 2 4 2 1 0 1 2 4", 4, 0.1f};
            // ThinSquare sets no echo, so this is the one accompaniment that changes it. Feedback
            // and mix keep the defaults of Instrument.
            sheet.accompaniment.instrument.echoSteps = 2.0f;
            sheet.drumBar = "K.....K.S.......";
            sheet.drumFill = "K.....K.S...tttt";
            sheet.hatBar = "h.o.h.o.h.o.h.o.";
            sheet.hatVolume = 0.4f;
            sheet.cutoffHz = 8000.0f;
            break;
        case 3:  // F major, bright and bouncy: a thin square over walking fifths
            sheet.bpm = 156.0f;
            sheet.chords = {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C"};
            sheet.melody =
                "C5:2 F5:2 A5:2 F5:2 C6:3 A5 G5:2 F5:2 | D5:2 F5:2 A5:2 D6:2 C6:2 A5:2 F5:2 A5:2 | "
                "Bb5:3 A5 G5:2 F5:2 D5:2 F5:2 Bb5:4 | C6:2 Bb5:2 A5:2 G5:2 E5:2 G5:2 C6:2 E6:2 | "
                "F6:3 E6 C6:2 A5:2 F5:2 A5:2 C6:4 | D6:3 C6 A5:2 F5:2 D5:2 F5:2 A5:4 | "
                "Bb5:2 D6:2 F6:2 D6:2 C6:2 Bb5:2 A5:2 G5:2 | E5:2 G5:2 C6:2 E6:2 G6:4 E6:2 C6:2";
            sheet.lead = LeadSquare(0.125f);
            sheet.leadVolume = 0.34f;
            // For "F" in octave 2 this is 41 48 53 48: root, fifth, octave and back to the fifth,
            // twice a bar.
            sheet.bass = {BassTriangle(), "R:2 F:2 O:2 F:2 R:2 F:2 O:2 F:2", 2, 0.55f};
            sheet.accompaniment = {ChipChord(), ".:2 C:2 .:2 C:2 .:2 C:2 .:2 C:2", 4, 0.11f};
            sheet.drumBar = "K...S.K.K...S...";
            sheet.drumFill = "K...S.K.S.S.SSSS";
            sheet.hatBar = "h.hhh.hhh.hhh.hh";
            sheet.hatVolume = 0.35f;
            break;
        default:  // B minor, a chiming sine lead over a square counter-line
            sheet.bpm = 138.0f;
            sheet.chords = {"Bm", "G", "D", "A", "Bm", "G", "Em", "F#7"};
            sheet.melody =
                "F#5:2 B5:2 D6:2 C#6:2 B5:4 F#5:4 | G5:2 B5:2 D6:2 E6:2 D6:4 B5:4 | "
                "A5:2 D6:2 F#6:2 E6:2 D6:2 C#6:2 A5:4 | C#6:4 B5:2 A5:2 E5:4 .:4 | "
                "F#5:2 B5:2 D6:2 F#6:2 E6:2 D6:2 C#6:2 B5:2 | D6:4 B5:2 G5:2 B5:2 D6:2 G6:4 | "
                "G6:3 F#6 E6:2 B5:2 G5:2 B5:2 E6:4 | A#5:4 C#6:4 E6:4 F#6:4";
            sheet.lead = PluckedSine();
            // Replaces the pluck's envelope. The third value is no longer zero, so long notes keep
            // sounding under their echo instead of dying at once.
            sheet.lead.tone.envelope = {0.003f, 0.5f, 0.25f, 0.12f, 2};
            sheet.lead.gate = 0.9f;
            sheet.leadVolume = 0.55f;
            sheet.bass = {BassTriangle(), "R:4 O:2 R:2 F:4 O:4", 2, 0.55f};
            // An octave lower than the accompaniments of the other sheets and at half the pace of
            // their arpeggios. For "Bm" it plays 59 66 71 66 62 66 71 66.
            sheet.accompaniment = {ThinSquare(0.5f), "0:2 2:2 3:2 2:2 1:2 2:2 3:2 2:2", 3, 0.12f};
            sheet.drumBar = "K...S...K...S..K";
            sheet.drumFill = "K...S...K.S.S.SS";
            sheet.hatBar = "..h...h...h...h.";
            sheet.hatVolume = 0.45f;
            sheet.cutoffHz = 8500.0f;
            break;
    }
    return sheet;
}

}  // namespace

// ---- the named sounds ----------------------------------------------------------------------

ClipPtr SoundRecipes::MakeMenuMusic() {
    return BuildTune(MenuSheet());
}

ClipPtr SoundRecipes::MakeIngameMusic() {
    return BuildTune(IngameSheet());
}

ClipPtr SoundRecipes::MakeEnvironmentTune(int index) {
    if (index < 0 || index >= ENVIRONMENT_TUNE_COUNT) {
        // In C++ -1 % 5 is -1, so the count is added before the second modulo: with five tunes, -1
        // becomes 4 and 7 becomes 2.
        const int wrapped =
            (index % ENVIRONMENT_TUNE_COUNT + ENVIRONMENT_TUNE_COUNT) % ENVIRONMENT_TUNE_COUNT;
        engine::Debug::LogWarning("SOUNDS: there is no environment tune " + std::to_string(index) +
                                  "; tune " + std::to_string(wrapped) + " plays instead");
        index = wrapped;
    }
    return BuildTune(EnvironmentSheet(index));
}

std::vector<ClipPtr> SoundRecipes::MakeEnvironmentTunes() {
    std::vector<TuneSheet> sheets;
    for (int i = 0; i < ENVIRONMENT_TUNE_COUNT; ++i) {
        sheets.push_back(EnvironmentSheet(i));
    }
    // The clips come back in index order, which is how a tune is told from the others after a
    // cache read.
    return RenderTunesInParallel(sheets);
}

ClipPtr SoundRecipes::MakeButton() {
    // Each effect has a synth of its own with a fixed seed, so its noise is the same on every run
    // and does not depend on which effects were made before it.
    Synth synth(21);
    std::vector<float> s;
    Tone blip = MakeTone(Waveform::Square, 1500.0f, 0.012f, {0.0005f, 0.0f, 1.0f, 0.03f, 2});
    blip.duty = 0.25f;
    blip.slideTo = 900.0f;
    blip.slideTime = 0.03f;
    synth.AddTone(s, 0, blip);
    // A few milliseconds of noise on top of the blip give it the edge of a physical click.
    synth.AddTone(
        s, 0, MakeTone(Waveform::Noise, 22050.0f, 0.001f, {0.0002f, 0.0f, 1.0f, 0.006f, 2}, 0.4f));
    return FinishEffect("button", std::move(s), -17.0f, 9000.0f);
}

ClipPtr SoundRecipes::MakeBirdChirp() {
    Synth synth(22);
    std::vector<float> s;
    struct Chirp {
        double at;
        float from, to;
    };
    // Two rising calls and a falling answer. Each lasts about 0.08 s, held time plus release, so
    // the starts at 0.11 and 0.21 leave a short silence between them.
    for (const Chirp& c : {Chirp{0.0, 2600.0f, 4200.0f}, Chirp{0.11, 2800.0f, 4400.0f},
                           Chirp{0.21, 4400.0f, 3000.0f}}) {
        Tone chirp = MakeTone(Waveform::Sine, c.from, 0.05f, {0.006f, 0.0f, 1.0f, 0.03f, 2});
        chirp.slideTo = c.to;
        chirp.slideTime = 0.06f;
        chirp.vibratoHz = 28.0f;  // the flutter of a bird's syrinx
        chirp.vibratoDepth = 0.6f;
        synth.AddTone(s, At(c.at), chirp);
    }
    return FinishEffect("birdChirp", std::move(s), -15.0f);
}

ClipPtr SoundRecipes::MakeCrash() {
    Synth synth(23);
    std::vector<float> s;
    // The crunch: bright noise that darkens as the pieces settle.
    Tone burst = MakeTone(Waveform::Noise, 18000.0f, 0.2f, {0.001f, 0.25f, 0.3f, 0.35f, 2}, 0.8f);
    burst.slideTo = 2500.0f;
    burst.slideTime = 0.5f;
    synth.AddTone(s, 0, burst);
    // Low noise under the bright burst. It keeps the default slide time, as only its target is
    // set.
    Tone rumble = MakeTone(Waveform::Noise, 600.0f, 0.15f, {0.002f, 0.0f, 1.0f, 0.4f, 2}, 0.6f);
    rumble.slideTo = 150.0f;
    synth.AddTone(s, 0, rumble);
    // The thump of the impact.
    Tone thump = MakeTone(Waveform::Sine, 110.0f, 0.05f, {0.001f, 0.0f, 1.0f, 0.25f, 2}, 1.0f);
    thump.slideTo = 38.0f;
    thump.slideTime = 0.2f;
    synth.AddTone(s, 0, thump);
    // Two clashing metal tones.
    for (float hz : {420.0f, 587.0f}) {
        // The two pitches stand at about 1.4 to 1, far from a simple ratio, so they clash instead
        // of forming a chord. They enter 5 ms after the impact.
        synth.AddTone(
            s, At(0.005),
            MakeTone(Waveform::Square, hz, 0.01f, {0.0005f, 0.0f, 1.0f, 0.09f, 3}, 0.22f));
    }
    Synth::LowPassSweep(s, 9000.0f, 1500.0f);
    // SoftClip bends a sample more the louder it is, so the level is set to 1 first. Otherwise the
    // grit would change with any volume edited above. FinishEffect sets the final level
    // afterwards.
    Synth::Normalize(s, 1.0f);
    Synth::SoftClip(s, 1.8f);
    return FinishEffect("crash", std::move(s), -12.0f, 16000.0f);
}

ClipPtr SoundRecipes::MakeCoin() {
    Synth synth(24);
    std::vector<float> s;
    synth.AddTone(
        s, 0,
        MakeTone(Waveform::Square, Synth::MidiToHz(83), 0.06f, {0.001f, 0.0f, 1.0f, 0.005f, 1}));
    // B5 and then E6, a fourth higher. The second note starts at 0.065 s, just where the first has
    // ended (0.06 held and 0.005 of release), and rings on much longer.
    synth.AddTone(
        s, At(0.065),
        MakeTone(Waveform::Square, Synth::MidiToHz(88), 0.05f, {0.001f, 0.0f, 1.0f, 0.35f, 2}));
    return FinishEffect("coin", std::move(s), -14.0f, 10000.0f);
}

ClipPtr SoundRecipes::MakeGameOver() {
    // Three steps down by semitones, then a long note that sags: the "wah wah wah waaah".
    Synth synth(25);
    std::vector<float> s;
    const int notes[] = {71, 70, 69};
    for (int i = 0; i < 3; ++i) {
        // Each note takes 0.17 s and 0.04 s of release, so a gap of about 0.01 s parts it from the
        // next. The long note follows at 3 * 0.22 = 0.66 s.
        const double at = 0.22 * i;
        const float hz = Synth::MidiToHz(static_cast<float>(notes[i]));
        Tone horn = MakeTone(Waveform::Square, hz, 0.17f, {0.01f, 0.08f, 0.7f, 0.04f, 2}, 0.6f);
        // A droop of 1.5 %, about a quarter of a semitone.
        horn.slideTo = hz * 0.985f;
        synth.AddTone(s, At(at), horn);
        // A triangle an octave below gives the thin square some body.
        synth.AddTone(
            s, At(at),
            MakeTone(Waveform::Triangle, hz / 2, 0.17f, {0.01f, 0.0f, 1.0f, 0.04f, 1}, 0.7f));
    }
    const float last = Synth::MidiToHz(68);
    Tone sag = MakeTone(Waveform::Square, last, 0.95f, {0.01f, 0.2f, 0.75f, 0.3f, 2}, 0.6f);
    // Down to 0.7 of the pitch, about six semitones.
    sag.slideTo = last * 0.7f;
    sag.vibratoHz = 6.0f;
    sag.vibratoDepth = 0.4f;
    sag.vibratoDelay = 0.15f;
    synth.AddTone(s, At(0.66), sag);
    Tone sagLow = MakeTone(Waveform::Triangle, last / 2, 0.95f, {0.01f, 0.0f, 1.0f, 0.3f, 2}, 0.7f);
    // The low voice starts at half the pitch, so it must end at half of 0.7, which is 0.35, to
    // stay an octave below all the way down.
    sagLow.slideTo = last * 0.35f;
    synth.AddTone(s, At(0.66), sagLow);
    Synth::LowPassSweep(s, 6000.0f, 1200.0f, 1.2f);
    return FinishEffect("gameOver", std::move(s), -14.0f);
}

ClipPtr SoundRecipes::MakeTick() {
    Synth synth(26);
    std::vector<float> s;
    Tone tick = MakeTone(Waveform::Square, 3200.0f, 0.004f, {0.0003f, 0.0f, 1.0f, 0.012f, 2});
    tick.duty = 0.125f;
    synth.AddTone(s, 0, tick);
    synth.AddTone(
        s, 0, MakeTone(Waveform::Noise, 30000.0f, 0.001f, {0.0002f, 0.0f, 1.0f, 0.004f, 2}, 0.3f));
    // The lowest level of all the effects, as befits a sound that may repeat often.
    return FinishEffect("tick", std::move(s), -20.0f);
}

ClipPtr SoundRecipes::MakeRewarded() {
    Sequencer seq(150.0f);
    Instrument lead = LeadSquare(0.25f);
    // The voices' own echoes are switched off, because one echo is laid over the whole mix after
    // rendering.
    lead.echoSteps = 0.0f;
    lead.tone.vibratoDelay = 0.25f;
    lead.tone.vibratoDepth = 0.3f;
    lead.tone.envelope.release = 0.25f;
    Instrument harmony = LeadSquare(0.5f);
    harmony.echoSteps = 0.0f;
    harmony.tone.envelope.release = 0.25f;
    // All voices last 14 steps, and the drum pattern has 14 characters to match: six steps of
    // run-up, then a closing chord of eight. Change the length of one and the others must follow.
    seq.AddVoice(lead, "G4 C5 E5 G5 . E5 C6:8", 0.5f);
    seq.AddVoice(harmony, "E4 G4 C5 E5 . C5 G5:8", 0.3f);
    Instrument bass = BassTriangle();
    bass.tone.envelope.release = 0.2f;
    seq.AddVoice(bass, "C3:2 G2:2 . G2 C3:8", 0.8f);
    // The chord is spelled by hand in the form ChipChordOffsets writes: C5 with the offsets 4 and
    // 7, a C major triad that joins on the closing chord.
    seq.AddVoice(ChipChord(), ".:6 C5~47:8", 0.15f);
    seq.AddDrums(Kit(), "K...K.Ko......", 0.7f);
    Synth synth(27);
    std::vector<float> s = seq.Render(synth, false);
    Synth::Echo(s, 0.12, 0.25f, 0.25f);
    return FinishEffect("rewarded", std::move(s), -14.0f, 10000.0f);
}

ClipPtr SoundRecipes::MakeUnlock() {
    Synth synth(28);
    std::vector<float> s;
    // Bell partials sit at inharmonic ratios and die faster the higher they are.
    struct Partial {
        float ratio, volume, release;
    };
    // The columns are the ratio to the note, the volume and the release. The highest partial of E7
    // lies near 2637 * 5.4 = 14240 Hz, above the default cutoff of FinishEffect, so it is
    // softened.
    const Partial partials[] = {{1.0f, 1.0f, 1.1f}, {2.76f, 0.4f, 0.5f}, {5.4f, 0.2f, 0.25f}};
    const int notes[] = {88, 95, 100};  // E6, B6, E7
    for (int i = 0; i < 3; ++i) {
        const float hz = Synth::MidiToHz(static_cast<float>(notes[i]));
        for (const Partial& p : partials) {
            synth.AddTone(
                s, At(0.12 * i),
                MakeTone(Waveform::Sine, hz * p.ratio, 0.003f, {0.002f, 0.0f, 1.0f, p.release, 3},
                         p.volume * (i == 2 ? 0.7f : 1.0f)));
        }
    }
    Synth::Echo(s, 0.15, 0.3f, 0.35f);
    return FinishEffect("unlock", std::move(s), -14.0f);
}

ClipPtr SoundRecipes::MakeAddBaseScore() {
    Synth synth(29);
    std::vector<float> s;
    Tone blip = MakeTone(Waveform::Square, 660.0f, 0.05f, {0.002f, 0.0f, 1.0f, 0.05f, 2});
    blip.duty = 0.25f;
    // From 660 to 990 Hz is a ratio of 3 to 2, a fifth upwards.
    blip.slideTo = 990.0f;
    blip.slideTime = 0.05f;
    synth.AddTone(s, 0, blip);
    return FinishEffect("addBaseScore", std::move(s), -15.0f, 9000.0f);
}

ClipPtr SoundRecipes::MakeAddBonusScore() {
    Synth synth(30);
    std::vector<float> s;
    const int notes[] = {88, 92, 95, 100};  // E6, G#6, B6, E7
    for (int i = 0; i < 4; ++i) {
        Tone note = MakeTone(Waveform::Square, Synth::MidiToHz(static_cast<float>(notes[i])), 0.03f,
                             {0.001f, 0.0f, 1.0f, i == 3 ? 0.15f : 0.01f, 2});
        note.duty = 0.25f;
        synth.AddTone(s, At(0.035 * i), note);
    }
    Synth::Echo(s, 0.07, 0.3f, 0.3f);
    return FinishEffect("addBonusScore", std::move(s), -15.0f, 10000.0f);
}

ClipPtr SoundRecipes::Make(std::string_view name) {
    using Maker = ClipPtr (*)();
    // Built once, on the first call. The environments' tunes are not in it, as they are made by
    // index.
    static const std::map<std::string_view, Maker> MAKERS = {{"menuMusic", &MakeMenuMusic},
                                                             {"ingameMusic", &MakeIngameMusic},
                                                             {"button", &MakeButton},
                                                             {"birdChirp", &MakeBirdChirp},
                                                             {"crash", &MakeCrash},
                                                             {"coin", &MakeCoin},
                                                             {"gameOver", &MakeGameOver},
                                                             {"tick", &MakeTick},
                                                             {"rewarded", &MakeRewarded},
                                                             {"unlock", &MakeUnlock},
                                                             {"addBaseScore", &MakeAddBaseScore},
                                                             {"addBonusScore", &MakeAddBonusScore}};
    auto it = MAKERS.find(name);
    if (it == MAKERS.end()) {
        engine::Debug::LogWarning("SOUNDS: there is no sound named '" + std::string(name) + "'");
        // An unknown name gives a null clip, which the caller has to expect.
        return nullptr;
    }
    return it->second();
}

std::map<std::string, ClipPtr> SoundRecipes::MakeAll() {
    std::map<std::string, ClipPtr> all;
    // The two tunes render on worker threads while the effects are made here.
    std::vector<PreparedTune> tunes;
    // Both tunes are in the vector before any thread takes a reference to one, and their patterns
    // are read here because that may log.
    tunes.push_back(PrepareTune(MenuSheet()));
    tunes.push_back(PrepareTune(IngameSheet()));
    std::vector<std::future<ClipPtr>> pending;
    for (const PreparedTune& tune : tunes) {
        pending.push_back(engine::Async([&tune] { return RenderTune(tune); }));
    }
    for (std::string_view name : NAMES) {
        if (name != "menuMusic" && name != "ingameMusic") {
            // A name added to NAMES needs an entry in MAKERS as well, or a null clip is stored
            // under it.
            all.emplace(std::string(name), Make(name));
        }
    }
    for (auto& clip : pending) {
        ClipPtr tune = clip.get();
        // The key is the name given in the sheet, so it has to match the entry in NAMES, by which
        // GameSounds::Make looks the clip up when it saves the cache.
        all.emplace(tune->Name(), std::move(tune));
    }
    return all;
}

}  // namespace content
