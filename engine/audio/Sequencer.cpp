// A step sequencer for tunes and jingles.
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/Check.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The tokens are views into the text, so they are valid only as long as the caller's pattern is.
std::vector<std::string_view> SplitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        // Trailing whitespace leaves an empty span here, which must not become a token.
        if (i > start) {
            tokens.push_back(text.substr(start, i - start));
        }
    }
    return tokens;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

// At 120 bpm and 4 steps a beat, a step lasts 60 / 480 = 0.125 s. Fewer than one step a beat
// counts as one.
Sequencer::Sequencer(float bpm, int stepsPerBeat)
    : _stepSeconds(60.0 / (static_cast<double>(bpm) * std::max(stepsPerBeat, 1))) {
    UA_CHECK(bpm > 0.0f, "give a tune a positive tempo");
}

// Each token is taken apart from the right: first the length after ':', then the chord after '~',
// and what is left is the note. "A3~37:2" gives two steps, the offsets 0, 3 and 7, and then "A3".
// voice.steps is the write position as well as the length so far, so each note starts where the
// token before it ended.
void Sequencer::AddVoice(const Instrument& instrument, std::string_view pattern, float volume) {
    Voice voice;
    voice.instrument = instrument;
    voice.volume = volume;
    bool lastIsNote = false;
    for (std::string_view token : SplitTokens(pattern)) {
        if (token == "|") {
            continue;
        }
        int steps = 1;
        if (const size_t colon = token.find(':'); colon != std::string_view::npos) {
            const std::string_view count = token.substr(colon + 1);
            int parsed = 0;
            const auto result = std::from_chars(count.data(), count.data() + count.size(), parsed);
            // The whole text after the colon must be a positive number; "E4:3x" is reported and
            // lasts one step.
            if (result.ec == std::errc() && result.ptr == count.data() + count.size() &&
                parsed > 0) {
                steps = parsed;
            } else {
                Debug::LogWarning("SYNTH: cannot read the length in '" + std::string(token) +
                                  "'; it lasts one step");
            }
            token = token.substr(0, colon);
        }
        if (token == "-") {
            // A tie at the start or after a rest has no note to lengthen and only passes time. The
            // flag also keeps back() from being called on an empty list.
            if (lastIsNote) {
                voice.notes.back().steps += steps;
            }
            voice.steps += steps;
            continue;
        }
        if (token == ".") {
            lastIsNote = false;
            voice.steps += steps;
            continue;
        }
        Note note;
        note.step = voice.steps;
        note.steps = steps;
        if (const size_t tilde = token.find('~'); tilde != std::string_view::npos) {
            // The leading 0 keeps the written note in the cycle as its first pitch. Characters
            // that are not hex digits are passed over.
            note.arpeggio.push_back(0.0f);
            for (char c : token.substr(tilde + 1)) {
                const int semis = HexDigit(c);
                if (semis >= 0) {
                    note.arpeggio.push_back(static_cast<float>(semis));
                }
            }
            token = token.substr(0, tilde);
        }
        int midi = Synth::NoteNumber(token);
        // Names are tried first, and a plain number such as "60" fails there and is read here. It
        // must be digits to its end and at most 127.
        if (midi < 0 && !token.empty() && std::isdigit(static_cast<unsigned char>(token[0]))) {
            int parsed = -1;
            const auto result = std::from_chars(token.data(), token.data() + token.size(), parsed);
            if (result.ec == std::errc() && result.ptr == token.data() + token.size() &&
                parsed >= 0 && parsed <= 127) {
                midi = parsed;
            }
        }
        // Time moves on before the note is judged, so an unreadable one leaves a gap of its own
        // length and the voice stays in step with the others.
        voice.steps += steps;
        if (midi < 0) {
            Debug::LogWarning("SYNTH: cannot read the note '" + std::string(token) +
                              "'; a rest takes its place");
            lastIsNote = false;
            continue;
        }
        note.midi = midi;
        voice.notes.push_back(std::move(note));
        lastIsNote = true;
    }
    _voices.push_back(std::move(voice));
}

// Drum hits keep the default midi of -1, which is how RenderVoice tells them from pitched notes.
// The kit's tones are copied into each note, so the kit need not outlive this call.
void Sequencer::AddDrums(const DrumKit& kit, std::string_view pattern, float volume) {
    Voice voice;
    voice.drums = true;
    voice.volume = volume;
    for (char c : pattern) {
        if (c == ' ' || c == '|' || c == '\n' || c == '\t') {
            continue;
        }
        if (c != '.') {
            // The case of the letter only chooses the velocity; the kit is searched in lower case.
            // Keys without case, such as digits, play unaccented.
            const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (auto hit = kit.find(key); hit != kit.end()) {
                Note note;
                note.step = voice.steps;
                note.drum = hit->second;
                note.velocity = std::isupper(static_cast<unsigned char>(c)) ? ACCENT : UNACCENTED;
                voice.notes.push_back(std::move(note));
            } else {
                Debug::LogWarning(std::string("SYNTH: the drum kit has no '") + key +
                                  "'; a rest takes its place");
            }
        }
        // Rests and unknown keys take up a step too; only spacing and bar lines, skipped above, do
        // not.
        ++voice.steps;
    }
    _voices.push_back(std::move(voice));
}

int Sequencer::StepCount() const {
    int steps = 0;
    for (const Voice& voice : _voices) {
        steps = std::max(steps, voice.steps);
    }
    return steps;
}

// Positions are worked out from the start of the tune, so rounding never adds up: with steps of
// 100.4 samples, step 10 falls on 1004, where ten rounded steps would reach only 1000.
size_t Sequencer::StepToSample(long step) const {
    return Synth::SecondsToSamples(static_cast<double>(step) * _stepSeconds);
}

size_t Sequencer::LengthSamples() const {
    return StepToSample(StepCount());
}

double Sequencer::LengthSeconds() const {
    return static_cast<double>(LengthSamples()) / Synth::SAMPLE_RATE;
}

// Lays the pattern end to end until the tune is full. A voice of 16 steps in a tune of 40 starts
// at 0, 16 and 32, and its last pass plays only its first 8 steps.
void Sequencer::RenderVoice(const Voice& voice, Synth& synth, std::vector<float>& out, bool loop,
                            int songSteps) const {
    // A voice without steps would never advance the loop below.
    if (voice.steps == 0) {
        return;
    }
    const Instrument& inst = voice.instrument;
    for (int base = 0; base < songSteps; base += voice.steps) {
        for (const Note& note : voice.notes) {
            const int step = base + note.step;
            // Notes are stored in rising step order, so all the later ones in this pass are past
            // the end too.
            if (step >= songSteps) {
                break;
            }
            if (note.midi < 0) {
                // The layers of a hit start on the same sample and keep the kit's own pitch and
                // held time.
                for (const Tone& layer : note.drum) {
                    synth.AddTone(out, StepToSample(step), layer, voice.volume * note.velocity,
                                  loop);
                }
                continue;
            }
            // The tone is a fresh copy for each note, so one note's pitch or chord does not leak
            // into the next.
            Tone tone = inst.tone;
            const float pitch = static_cast<float>(note.midi + inst.transpose);
            // With slideSemitones at -12, note 60 starts at the pitch of 48 and slides up to 60. A
            // slideTo of 0 tells AddTone not to slide.
            tone.hz = Synth::MidiToHz(pitch + inst.slideSemitones);
            tone.slideTo = inst.slideSemitones != 0.0f ? Synth::MidiToHz(pitch) : 0.0f;
            tone.slideTime = inst.slideTime;
            if (!note.arpeggio.empty()) {
                tone.arpeggio = note.arpeggio;
            }
            // Ties across the end of a repeat are cut there, so a held note never outlasts the
            // tune.
            const int steps = std::min(note.steps, songSteps - step);
            // Four steps of 0.125 s at a gate of 0.85 are held for 0.425 s; the envelope's release
            // comes after that.
            tone.held = static_cast<float>(steps * _stepSeconds * inst.gate);
            synth.AddTone(out, StepToSample(step), tone, voice.volume, loop);
        }
    }
}

// Voices are rendered in the order they were added and draw on the synth's one noise stream, so
// that order, and whatever the synth played before, affects how noise sounds.
std::vector<float> Sequencer::Render(Synth& synth, bool loop) const {
    const int songSteps = StepCount();
    std::vector<float> out(LengthSamples(), 0.0f);
    if (out.empty()) {
        return out;
    }
    for (const Voice& voice : _voices) {
        // Echo works on a whole buffer, so a voice with echo is rendered alone first; otherwise
        // the voices already in the mix would be repeated too.
        if (voice.instrument.echoSteps > 0.0f && !voice.drums) {
            std::vector<float> own(out.size(), 0.0f);
            RenderVoice(voice, synth, own, loop, songSteps);
            // An echo of 3 steps at 0.125 s repeats after 0.375 s. In a loop, Echo adds nothing
            // when the delay is as long as the tune or longer.
            Synth::Echo(own, voice.instrument.echoSteps * _stepSeconds,
                        voice.instrument.echoFeedback, voice.instrument.echoMix, loop);
            // Without loop, the voice's buffer may have grown with its tails and repeats, and Mix
            // lengthens the output to fit.
            Synth::Mix(out, own, 0, 1.0f, loop);
        } else {
            RenderVoice(voice, synth, out, loop, songSteps);
        }
    }
    return out;
}

}  // namespace engine
