// The last stage of the sound mix: the headroom clips are mixed with, and the limiter after it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Clips enter the mixer at HEADROOM of their level, so that sounds piling up (a crash on a crash
// on the music) sum past full scale without saturating the mixer's 16-bit integers. The master
// bus brings the sum back up by 1 / HEADROOM and holds it under CEILING: a sound on its own comes
// out at the level it was made at, and a pile-up is turned down instead of clipped.
//
// The limiter is a safety net, not the mix: the sounds are levelled so that ordinary play never
// reaches it. It exists because the sound service lets seven plays of one sound overlap at 1,
// 1/2, ... 1/7 of its volume, a stack that can reach 2.6 times one play's peak when several start
// in the same mixer buffer; levelling every sound for that rare stack would leave a single crash
// too quiet. Gain falls at once on a sample that would pass the ceiling (nothing passes it) and
// recovers over RELEASE_SECONDS, so a loud moment is turned down as a whole rather than squared
// off wave by wave.
class MasterBus {
  public:
    static constexpr float HEADROOM = 0.5f;
    static constexpr float CEILING = 0.891f;  // -1 dBFS
    static constexpr float RELEASE_SECONDS = 0.15f;
    // A channel's volume in the mixer's steps, as SDL_mixer counts them.
    static constexpr int VOLUME_STEPS = 128;
    static constexpr float FULL_SCALE = 32768.0f;

    explicit MasterBus(int sampleRate);

    // A clip's float sample as the mixer takes it: scaled by HEADROOM, in 16 bits.
    static int16_t ToMixerSample(float sample);
    // A level from 0 to 1 (source volume times a one-shot's scale) in volume steps.
    static int VolumeSteps(float level);

    // Raises the mixed frames by 1 / HEADROOM and limits them, in place. `channels` samples make
    // a frame; they share one gain so the stereo image does not move.
    void Process(int16_t* samples, size_t frames, int channels);

    float Gain() const { return _gain; }
    // The lowest gain since construction or the last reset: 1 when the limiter never acted.
    float LowestGain() const { return _lowestGain; }
    void ResetLowestGain() { _lowestGain = _gain; }

  private:
    float _release;  // share of the gain reduction kept from one frame to the next
    float _gain = 1.0f;
    float _lowestGain = 1.0f;
};

}  // namespace engine
