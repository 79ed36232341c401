// The game's loudest moments mixed offline the way the device mixes them: nothing reaches full
// scale, and ordinary play leaves the master limiter all but idle.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/Mixdown.h"
#include "tests/game/SceneFixture.h"

namespace {

using content::ClipPtr;
using content::SoundRecipes;
using engine::AudioCallKind;

constexpr double BURST_SECONDS = 1.5;

class SoundMixTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartSession();
        Frames(1);
        for (Sound* s : {&sounds().crash, &sounds().coin, &sounds().gameOver, &sounds().button})
            clips[s->clip->Name()] = s->clip;
        tunes = SoundRecipes::MakeEnvironmentTunes();
        tunes.push_back(sounds().menuMusic.clip);
        tunes.push_back(sounds().ingameMusic.clip);
        audio().ClearCalls();
    }

    // The effects the scene asked for since the last clear, as the device would hear them from
    // the first of them on, over `tune` at the music source's volume, `phase` seconds into it.
    engine::Mixdown::Result Mix(const ClipPtr& tune, double phase) {
        const auto shots = audio().CallsOf(AudioCallKind::PlayOneShot);
        EXPECT_FALSE(shots.empty());
        engine::Mixdown mix;
        mix.Add(tune, -phase, sounds().bgmSource->volume(), true);
        for (const engine::AudioCall& call : shots) {
            const float source = audio().Source(call.source).volume;
            mix.Add(clips.at(call.clip), call.time - shots.front().time, call.volume * source);
        }
        return mix.Render(BURST_SECONDS);
    }

    // Every tune at every half second of its loop, so the burst lands on the tune's loudest
    // beat somewhere. Returns the worst result.
    engine::Mixdown::Result Worst() {
        engine::Mixdown::Result worst;
        worst.lowestLimiterGain = 2.0f;
        for (const ClipPtr& tune : tunes) {
            for (double phase = 0.0; phase < tune->Length(); phase += 0.5) {
                engine::Mixdown::Result r = Mix(tune, phase);
                EXPECT_EQ(r.fullScaleSamples, 0u) << tune->Name() << " at " << phase;
                if (r.lowestLimiterGain < worst.lowestLimiterGain) worst = std::move(r);
            }
        }
        return worst;
    }

    static float Db(float level) { return 20.0f * std::log10(level); }

    std::map<std::string, ClipPtr> clips;
    std::vector<ClipPtr> tunes;
};

// Each case is a burst of plays, frame by frame, and the most the limiter may take off it at
// the worst moment of any tune.
TEST_F(SoundMixTest, LoudMomentsOverEveryTuneNeverReachFullScale) {
    struct Play {
        Sound SoundManager::*sound;
        int frame;
        bool special;
    };
    struct Case {
        const char* what;
        std::vector<Play> plays;
        float mostCutDb;
    };
    const Play crash{&SoundManager::crash, 0, true};
    const Case cases[] = {
        {"a crash over the music", {crash}, 0.5f},
        // The runner's crash and a ram found in the same physics step start in the same mixer
        // buffer, in step with each other: the loudest way two crashes add.
        {"a crash and a ram at once, a coin, another ram two frames on",
         {crash, crash, {&SoundManager::coin, 0, false}, {&SoundManager::crash, 2, true}},
         4.0f},
        {"seven crashes at once with the game over, a coin and a click",
         {crash,
          crash,
          crash,
          crash,
          crash,
          crash,
          crash,
          crash,
          crash,
          {&SoundManager::gameOver, 0, false},
          {&SoundManager::coin, 0, false},
          {&SoundManager::button, 0, false}},
         99.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seconds(2.0);  // the last case's plays have ended and freed their slots
        audio().ClearCalls();
        int frame = 0;
        for (const Play& p : c.plays) {
            for (; frame < p.frame; ++frame) Frames(1);
            sounds().PlaySound(sounds().*p.sound, p.special, true, 1.0f);
        }
        const engine::Mixdown::Result worst = Worst();
        EXPECT_LE(worst.peak, engine::MasterBus::CEILING);
        EXPECT_GE(Db(worst.lowestLimiterGain), -c.mostCutDb)
            << "the sounds are levelled so that the limiter only catches pile-ups";
    }
}

}  // namespace
