// A step sequencer for tunes and jingles: voices written as note patterns, mixed into one buffer.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

// How a pitched voice sounds each note it is given. The tone's hz, held and slideTo are set per
// note; everything else (wave, duty, envelope, vibrato, volume) is taken as it is.
struct Instrument {
    Tone tone;
    float gate = 0.85f;           // share of a note's length it is held before release
    float slideSemitones = 0.0f;  // each note starts this far off and slides onto its pitch...
    float slideTime = 0.0f;       // ...over this many seconds
    int transpose = 0;            // semitones added to every note
    float echoSteps = 0.0f;       // echo delay in steps; 0: no echo
    float echoFeedback = 0.3f;
    float echoMix = 0.35f;
};

// Patterns, one token a step, separated by spaces:
//   C4 F#3 Bb5  a note by name (octave 4 holds middle C)      60  a note by MIDI number
//   .           a rest                                       -   holds the note before one more
//   step E4:3        a note (or rest ".:3") lasting three steps    |   a bar line, ignored A3~37 a
//   chip chord: the note arpeggiated with +3 and +7 semitones (hex digits)
// Drum patterns use one character a step, each a key of the kit ('.' is a rest); an upper-case
// letter plays the kit's lower-case sound with an accent. Spaces and '|' are ignored. A kit's
// sound may layer several tones (a kick's thump and its click).
// A voice shorter than the longest repeats until the tune ends.
class Sequencer {
  public:
    static constexpr float ACCENT = 1.0f;
    static constexpr float UNACCENTED = 0.6f;

    explicit Sequencer(float bpm, int stepsPerBeat = 4);

    void AddVoice(const Instrument& instrument, std::string_view pattern, float volume = 1.0f);
    using DrumKit = std::map<char, std::vector<Tone>>;
    void AddDrums(const DrumKit& kit, std::string_view pattern, float volume = 1.0f);

    int StepCount() const;  // the longest voice's steps
    double StepSeconds() const { return _stepSeconds; }
    // Samples of the tune played once, without its last notes' tails.
    size_t LengthSamples() const;
    double LengthSeconds() const;

    // With loop, the result is exactly LengthSamples() long and whatever rings past the end
    // sounds at the start, as it will when the tune comes round again: the seam is as smooth as
    // any other moment. Without loop, the buffer runs on until the last tail has died away.
    std::vector<float> Render(Synth& synth, bool loop) const;

  private:
    struct Note {
        int step = 0;
        int steps = 1;
        int midi = -1;  // -1 for a drum hit
        std::vector<Tone> drum;
        float velocity = 1.0f;
        std::vector<float> arpeggio;
    };
    struct Voice {
        Instrument instrument;
        std::vector<Note> notes;
        int steps = 0;
        float volume = 1.0f;
        bool drums = false;
    };

    size_t StepToSample(long step) const;
    void RenderVoice(const Voice& voice, Synth& synth, std::vector<float>& out, bool loop,
                     int songSteps) const;

    std::vector<Voice> _voices;
    double _stepSeconds;
};

}  // namespace engine
