// The game's sounds, synthesized at start-up: the twelve named sounds and the environments' tunes.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// Every recipe is deterministic (its noise is seeded). Building them all is most of a start's
// work, so the window keeps what they made in a cache (SoundCache) and headless runs make them. The
// music plays on a quieter source than the effects (MUSIC_VOLUME) so a crash or a coin cuts through
// the tune.
class SoundRecipes {
  public:
    // The named sounds in the order the sound service declares them; each clip carries its name.
    static constexpr std::array<std::string_view, 12> NAMES = {
        "menuMusic", "ingameMusic", "button",   "birdChirp", "crash",        "coin",
        "gameOver",  "tick",        "rewarded", "unlock",    "addBaseScore", "addBonusScore"};
    static constexpr int ENVIRONMENT_TUNE_COUNT = 5;
    static constexpr float MUSIC_PEAK = 0.7f;
    static constexpr float EFFECT_PEAK = 0.9f;
    // The music source's volume in the scene: the tunes are made at MUSIC_PEAK and played this
    // much quieter, a bus under the effects.
    static constexpr float MUSIC_VOLUME = 0.5f;

    // All twelve named sounds, keyed by name.
    static std::map<std::string, ClipPtr> MakeAll();
    // One named sound; an unknown name gives null and a "SOUNDS:" warning.
    static ClipPtr Make(std::string_view name);

    // Looping tunes. Their length is a whole number of bars and whatever rings past the end is
    // folded onto the start, so the wrap is seamless.
    static ClipPtr MakeMenuMusic();    // calm, E minor, 100 beats a minute
    static ClipPtr MakeIngameMusic();  // driving, A minor, 150 beats a minute

    // Tunes for the characters' environments, each in its own key, tempo and lead voice, named
    // "environmentTune0" and on. An index outside [0, ENVIRONMENT_TUNE_COUNT) is a bad data value:
    // it wraps round into the range with a "SOUNDS:" warning.
    static ClipPtr MakeEnvironmentTune(int index);
    static std::vector<ClipPtr> MakeEnvironmentTunes();

    // Effects, each a single play.
    static ClipPtr MakeButton();         // a short click
    static ClipPtr MakeBirdChirp();      // three quick chirps
    static ClipPtr MakeCrash();          // a noise burst over a low thump
    static ClipPtr MakeCoin();           // two rising notes
    static ClipPtr MakeGameOver();       // a falling four-note jingle
    static ClipPtr MakeTick();           // a tiny tick, for counting up
    static ClipPtr MakeRewarded();       // a bright fanfare
    static ClipPtr MakeUnlock();         // a rising bell chime
    static ClipPtr MakeAddBaseScore();   // a blip up
    static ClipPtr MakeAddBonusScore();  // a quick sparkling arpeggio
};

}  // namespace content
