// The game's synthesized sounds: present, the right lengths and shapes, seamless loops, repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/sounds/SoundRecipes.h"
#include "engine/Log.h"
#include "engine/audio/Synth.h"

namespace content {
namespace {

using engine::Synth;

// Built once: every test reads the same clips, as the game does.
const std::map<std::string, ClipPtr>& All() {
    static const auto all = SoundRecipes::MakeAll();
    return all;
}

const std::vector<ClipPtr>& EnvironmentTunes() {
    static const auto tunes = SoundRecipes::MakeEnvironmentTunes();
    return tunes;
}

// Copies the samples between two times in seconds. Both ends are clamped to the clip, so a window
// that runs past the end comes out shorter or empty; `from` must not be later than `to`.
std::vector<float> Window(const ClipPtr& clip, double from, double to) {
    const auto& s = clip->Samples();
    const size_t a = std::min(s.size(), Synth::SecondsToSamples(from));
    const size_t b = std::min(s.size(), Synth::SecondsToSamples(to));
    return {s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b)};
}

// Counts only the steps from below zero to zero or above, so a plain tone scores once a cycle and
// the result is close to its pitch in hertz: 5 crossings in 2205 samples at 44100 a second give
// 100. The window must not be empty, as its size is the divisor.
float CrossingsPerSecond(const std::vector<float>& s) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return static_cast<float>(crossings) * Synth::SAMPLE_RATE / static_cast<float>(s.size());
}

TEST(SoundRecipes, AllTwelveNamedSoundsAreBuiltCleanly) {
    engine::Debug::Clear();
    // Built afresh instead of through All(), whose clips may date from an earlier test; their log
    // lines would then have been cleared above.
    const auto all = SoundRecipes::MakeAll();
    // The tunes themselves are dropped: this call is here for the lines it might log.
    SoundRecipes::MakeEnvironmentTunes();
    EXPECT_FALSE(engine::Debug::Contains("SOUNDS:")) << "every voice of every tune fills its bars";
    EXPECT_FALSE(engine::Debug::Contains("SYNTH:")) << "every note of every recipe reads";
    ASSERT_EQ(all.size(), 12u);
    for (std::string_view name : SoundRecipes::NAMES) {
        auto it = all.find(std::string(name));
        ASSERT_NE(it, all.end()) << name;
        const ClipPtr& clip = it->second;
        // Stops the test here, since the checks below go through the pointer.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 44100);
        // Measures the loudest stretch and not the whole clip, so a long fading tail doesn't count
        // against a sound.
        EXPECT_GT(Synth::LoudestRms(clip->Samples()), 0.08f) << name << " is audible";
        EXPECT_LE(Synth::Peak(clip->Samples()), 1.0f) << name << " does not clip";
    }
}

TEST(SoundRecipes, TheCrashIsTheLoudestEffectAndTheMusicSitsUnderIt) {
    const float crash = Synth::LoudestRms(All().at("crash")->Samples());
    for (const auto& [name, clip] : All()) {
        const bool music = name == "menuMusic" || name == "ingameMusic";
        // Music is compared at the volume it is played at, effects at their full level. Raising
        // MUSIC_VOLUME can therefore fail this test with no recipe changed.
        const float level = music ? SoundRecipes::MUSIC_VOLUME : 1.0f;
        // The crash is left out because it can't be strictly quieter than itself.
        if (name != "crash") {
            EXPECT_LT(Synth::LoudestRms(clip->Samples()) * level, crash) << name;
        }
    }
    for (const ClipPtr& tune : EnvironmentTunes()) {
        EXPECT_LT(Synth::LoudestRms(tune->Samples()) * SoundRecipes::MUSIC_VOLUME, crash)
            << tune->Name();
    }
}

TEST(SoundRecipes, LengthsFitWhatEachSoundIsFor) {
    struct Case {
        const char* name;
        double shortest, longest;
    };
    // Lengths in seconds, with a row for each of the twelve names. A new sound needs its own row,
    // since the loop below goes through this table and not through All().
    const Case cases[] = {
        {"menuMusic", 8.0, 20.0}, {"ingameMusic", 8.0, 20.0},  {"button", 0.01, 0.1},
        {"tick", 0.005, 0.05},    {"birdChirp", 0.15, 0.6},    {"crash", 0.3, 1.0},
        {"coin", 0.2, 0.8},       {"gameOver", 1.0, 3.0},      {"rewarded", 0.8, 2.5},
        {"unlock", 0.5, 2.0},     {"addBaseScore", 0.03, 0.2}, {"addBonusScore", 0.1, 0.8},
    };
    for (const Case& c : cases) {
        const double length = All().at(c.name)->Length();
        EXPECT_GE(length, c.shortest) << c.name;
        EXPECT_LE(length, c.longest) << c.name;
    }
    for (const ClipPtr& tune : EnvironmentTunes()) {
        EXPECT_GE(tune->Length(), 8.0) << tune->Name();
        EXPECT_LE(tune->Length(), 20.0) << tune->Name();
    }
}

TEST(SoundRecipes, EffectsStartAndEndAtRest) {
    for (const auto& [name, clip] : All()) {
        // The two music clips loop, so they need not begin or end in silence; their seams are
        // checked in TunesWrapWithoutAClick.
        if (name == "menuMusic" || name == "ingameMusic") continue;
        const auto& s = clip->Samples();
        EXPECT_LT(std::fabs(s.front()), 0.02f) << name << " starts without a click";
        EXPECT_EQ(s.back(), 0.0f) << name << " ends at rest";
        // The tail was trimmed: the last 5 % of the clip is not all silence.
        EXPECT_GT(Synth::Peak(Window(clip, clip->Length() * 0.9, clip->Length() * 0.95)), 0.0005f)
            << name;
    }
}

TEST(SoundRecipes, TunesWrapWithoutAClick) {
    // The two named music clips and the five environment tunes, seven loops in all.
    std::vector<ClipPtr> tunes = {All().at("menuMusic"), All().at("ingameMusic")};
    tunes.insert(tunes.end(), EnvironmentTunes().begin(), EnvironmentTunes().end());
    for (const ClipPtr& tune : tunes) {
        const auto& s = tune->Samples();
        // Jumps are the steps between neighbouring samples and bends are the changes in that step.
        // A seam can match in level and still click because the slope breaks, so both are
        // measured.
        std::vector<float> jumps, bends;
        for (size_t i = 1; i < s.size(); ++i) jumps.push_back(std::fabs(s[i] - s[i - 1]));
        for (size_t i = 1; i + 1 < s.size(); ++i)
            bends.push_back(std::fabs(s[i + 1] - 2 * s[i] + s[i - 1]));
        // Gives the value that about 99 in 100 entries do not exceed: of 1000 entries it takes the
        // one at index 990 in sorted order. nth_element puts only that entry in place and shuffles
        // the rest, which is fine as the order is not used again. The vector must not be empty.
        auto p99 = [](std::vector<float>& v) {
            auto at = v.begin() + static_cast<long>(v.size() * 99 / 100);
            std::nth_element(v.begin(), at, v.end());
            return *at;
        };
        const float p99Jump = p99(jumps);
        const float p99Bend = p99(bends);
        // When the loop comes round, the first sample follows the last, so this is the step heard
        // at the seam.
        const float wrapJump = std::fabs(s.front() - s.back());
        // The same formula as for the bends, centred on the first sample, with the last sample as
        // the one before it.
        const float wrapBend = std::fabs(s[1] - 2 * s.front() + s.back());
        // A fixed limit besides the relative one: in a harsh tune the 99th percentile is itself
        // large and would let a big step through.
        EXPECT_LT(wrapJump, 0.05f) << tune->Name();
        EXPECT_LE(wrapJump, p99Jump) << tune->Name() << ": the seam steps like any other sample";
        EXPECT_LE(wrapBend, p99Bend) << tune->Name() << ": and bends like any other";
        // Audible all the way round: no bar of the loop is left empty.
        for (double t = 0.0; t + 1.0 <= tune->Length(); t += 1.0) {
            // Checked in whole seconds from the start; a remainder shorter than a second is not
            // measured.
            EXPECT_GT(Synth::Rms(Window(tune, t, t + 1.0)), 0.05f) << tune->Name() << " at " << t;
        }
    }
}

TEST(SoundRecipes, EffectsMoveTheWayTheirNamesSay) {
    const auto& all = All();
    // Pitch by zero crossings: the coin and the score blips rise, the game-over jingle falls.
    struct Case {
        // Two windows of the clip, in seconds, and whether the pitch should be higher in the later
        // one.
        const char* name;
        double earlyFrom, earlyTo, lateFrom, lateTo;
        bool rises;
    };
    const Case cases[] = {
        {"coin", 0.005, 0.055, 0.08, 0.2, true},
        {"addBaseScore", 0.0, 0.02, 0.05, 0.08, true},
        {"gameOver", 0.02, 0.16, 1.25, 1.55, false},
        {"unlock", 0.01, 0.1, 0.26, 0.4, true},
    };
    for (const Case& c : cases) {
        const float early = CrossingsPerSecond(Window(all.at(c.name), c.earlyFrom, c.earlyTo));
        const float late = CrossingsPerSecond(Window(all.at(c.name), c.lateFrom, c.lateTo));
        // The change must be at least 15 % or so either way, so that noise in the count can't pass
        // for movement: from 400 crossings a second, a rise must pass 460 and a fall must go below
        // about 348.
        if (c.rises) {
            EXPECT_GT(late, early * 1.15f) << c.name << ": " << early << " -> " << late;
        } else {
            EXPECT_LT(late, early / 1.15f) << c.name << ": " << early << " -> " << late;
        }
    }

    // The crash is a noise burst over a thump: both lows and highs at the impact.
    auto lows = Window(all.at("crash"), 0.0, 0.1);
    // Copied before any filtering, because the filters below change the samples they are given.
    auto highs = lows;
    Synth::LowPass(lows, 200.0f);
    Synth::HighPass(highs, 3000.0f);
    EXPECT_GT(Synth::Rms(lows), 0.05f) << "the thump";
    EXPECT_GT(Synth::Rms(highs), 0.05f) << "the noise";
}

TEST(SoundRecipes, EnvironmentTunesAreFiveDistinctLoops) {
    const auto& tunes = EnvironmentTunes();
    ASSERT_EQ(tunes.size(), static_cast<size_t>(SoundRecipes::ENVIRONMENT_TUNE_COUNT));
    // Sets drop duplicates, so a set as large as the list of tunes proves that no two are alike.
    std::set<std::string> names;
    std::set<size_t> lengths;  // a tempo each: eight bars at different tempos differ in length
    for (const ClipPtr& tune : tunes) {
        names.insert(tune->Name());
        lengths.insert(tune->SampleCount());
    }
    EXPECT_EQ(names.size(), tunes.size());
    EXPECT_TRUE(names.count("environmentTune0"));
    // The menu and in-game music join the set too, so seven different lengths are expected, not
    // five.
    lengths.insert(All().at("ingameMusic")->SampleCount());
    lengths.insert(All().at("menuMusic")->SampleCount());
    EXPECT_EQ(lengths.size(), tunes.size() + 2);
}

TEST(SoundRecipes, BadNamesAndIndicesFallBackWithALogLine) {
    engine::Debug::Clear();
    EXPECT_EQ(SoundRecipes::Make("honk"), nullptr);
    EXPECT_TRUE(engine::Debug::Contains("SOUNDS: there is no sound named 'honk'"));

    engine::Debug::Clear();
    // With five tunes this asks for index 7. The log names the 7 that was asked for, and the tune
    // returned is number 2, the remainder of 7 by 5.
    const ClipPtr wrapped =
        SoundRecipes::MakeEnvironmentTune(SoundRecipes::ENVIRONMENT_TUNE_COUNT + 2);
    EXPECT_TRUE(engine::Debug::Contains("SOUNDS: there is no environment tune 7"));
    EXPECT_EQ(wrapped->Samples(), EnvironmentTunes()[2]->Samples());
    // Negative indices wrap from the end, so -1 gives tune 4. The % operator alone would leave -1
    // here.
    const ClipPtr negative = SoundRecipes::MakeEnvironmentTune(-1);
    EXPECT_EQ(negative->Name(), "environmentTune4");
}

// Compares samples exactly, so a recipe may not depend on what was built before it, for instance
// by sharing a running random generator with other sounds.
TEST(SoundRecipes, TheSameEveryTimeWhetherBuiltTogetherOrAlone) {
    EXPECT_EQ(SoundRecipes::MakeMenuMusic()->Samples(), All().at("menuMusic")->Samples());
    EXPECT_EQ(SoundRecipes::MakeIngameMusic()->Samples(), All().at("ingameMusic")->Samples());
    EXPECT_EQ(SoundRecipes::MakeCrash()->Samples(), All().at("crash")->Samples());
    EXPECT_EQ(SoundRecipes::MakeEnvironmentTune(1)->Samples(), EnvironmentTunes()[1]->Samples());
}

}  // namespace
}  // namespace content
