// The game's sounds from the cache or made anew: the same clips either way, and what went wrong
// with the cache is handed back for the main thread to log, never logged from the worker.
#include <gtest/gtest.h>

#include <fstream>

#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundCache.h"
#include "engine/Log.h"
#include "tests/support/TempDir.h"

namespace content {
namespace {

bool Logged(const char* prefix) {
    for (const auto& line : engine::Debug::Lines()) {
        if (line.text.starts_with(prefix)) return true;
    }
    return false;
}

TEST(GameSoundsTest, ACacheGivesTheSoundsItWasMadeFromAndABadOneIsReportedToTheCaller) {
    engine::testing::TempDir dir;
    const GameSounds made = GameSounds::Prepare(dir.Path()).get();
    EXPECT_TRUE(made.warnings.empty());
    ASSERT_EQ(made.named.size(), SoundRecipes::NAMES.size());

    const GameSounds read = GameSounds::Make(dir.Path());
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.environmentTunes.size(), made.environmentTunes.size());
    for (size_t i = 0; i < read.environmentTunes.size(); ++i)
        EXPECT_EQ(read.environmentTunes[i]->Samples(), made.environmentTunes[i]->Samples()) << i;
    for (const auto& [name, clip] : made.named) {
        ASSERT_TRUE(read.named.contains(name)) << name;
        EXPECT_EQ(read.named.at(name)->Samples(), clip->Samples()) << name;
    }

    std::ofstream(SoundCache(dir.Path()).File(), std::ios::binary | std::ios::trunc) << "UASOUND1";
    engine::Debug::Clear();
    const GameSounds remade = GameSounds::Prepare(dir.Path()).get();
    ASSERT_EQ(remade.warnings.size(), 1u);
    EXPECT_TRUE(remade.warnings[0].starts_with("SOUNDS: the cache ")) << remade.warnings[0];
    EXPECT_FALSE(Logged("SOUNDS:")) << "the worker thread logged";
    EXPECT_EQ(remade.named.at("menuMusic")->Samples(), made.named.at("menuMusic")->Samples());
}

}  // namespace
}  // namespace content
