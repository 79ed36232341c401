// The sound cache: what it saves it reads back; a damaged or foreign file is a warning and no
// sounds, never a crash; the folder keeps one set.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "content/sounds/SoundCache.h"
#include "engine/Log.h"
#include "tests/support/TempDir.h"

namespace content {
namespace {

// Three shapes of clip: 1000 samples, no samples at a rate of 22050, and a single sample. Each
// call builds new clips with the same contents, so a test can save one set and compare what it
// loads with another.
std::vector<ClipPtr> SomeClips() {
    std::vector<float> rising;
    // Runs from -0.5 up to 0.499, both signs and no value twice, so a lost or shifted sample shows
    // in the comparison.
    for (int i = 0; i < 1000; ++i) rising.push_back(static_cast<float>(i) / 1000.0f - 0.5f);
    return {std::make_shared<const engine::AudioClip>("rising", rising),
            std::make_shared<const engine::AudioClip>("empty", std::vector<float>{}, 22050),
            std::make_shared<const engine::AudioClip>("one", std::vector<float>{0.25f})};
}

// Binary mode keeps the bytes untranslated. A file that can't be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the caller loads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool WarnedOfSounds() {
    for (const auto& line : engine::Debug::Lines()) {
        // With a start position of 0, rfind can match only at the front of the line, which makes
        // this a prefix test.
        if (line.text.rfind("SOUNDS:", 0) == 0) return true;
    }
    return false;
}

TEST(SoundCacheTest, WhatIsSavedReadsBackSampleForSample) {
    engine::testing::TempDir dir;
    const SoundCache cache(dir.Path(), "k1");
    EXPECT_FALSE(cache.Load().has_value());  // nothing saved yet
    ASSERT_TRUE(cache.Save(SomeClips()));

    const std::optional<std::vector<ClipPtr>> loaded = cache.Load();
    ASSERT_TRUE(loaded.has_value());
    const std::vector<ClipPtr> saved = SomeClips();
    ASSERT_EQ(loaded->size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ((*loaded)[i]->Name(), saved[i]->Name());
        EXPECT_EQ((*loaded)[i]->SampleRate(), saved[i]->SampleRate());
        // Exact equality, with no tolerance: the samples must not be rounded on their way through
        // the file.
        EXPECT_EQ((*loaded)[i]->Samples(), saved[i]->Samples());
    }
}

TEST(SoundCacheTest, ABadFileIsAWarningAndNoSounds) {
    engine::testing::TempDir dir;
    const SoundCache cache(dir.Path(), "k1");
    ASSERT_TRUE(cache.Save(SomeClips()));
    const std::string good = ReadAll(cache.File());
    // Guards the cuts below, which take 8 bytes, half the file and all but 3 bytes, and need a
    // file long enough for these to differ.
    ASSERT_GT(good.size(), 100u);
    std::string flipped = good;
    // Exclusive-or with 0x40 flips exactly one bit, so the byte is sure to change while the file
    // keeps its length.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);

    // Another build's file under this build's name: whole and hashed, but of another key.
    engine::testing::TempDir other;
    // It gets its own folder because a save clears out other keys' files, and the k1 file would
    // go.
    const SoundCache foreign(other.Path(), "k2");
    ASSERT_TRUE(foreign.Save(SomeClips()));

    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c : {Case{"empty", ""}, Case{"the magic alone", good.substr(0, 8)},
                          Case{"cut in the samples", good.substr(0, good.size() / 2)},
                          Case{"cut before its hash", good.substr(0, good.size() - 3)},
                          Case{"one byte changed", flipped},
                          Case{"longer than it says", good + std::string(16, '\0')},
                          Case{"of another key", ReadAll(foreign.File())},
                          Case{"not a cache", std::string(4096, 'x')}}) {
        SCOPED_TRACE(c.what);
        // Without this, the warning from one case would still be in the log and satisfy the next.
        engine::Debug::Clear();
        // Every case is written under the k1 file's own name, so Load opens it and has to judge it
        // by its contents.
        WriteAll(cache.File(), c.bytes);
        EXPECT_FALSE(cache.Load().has_value());
        EXPECT_TRUE(WarnedOfSounds());
    }
    // Saving again mends it.
    ASSERT_TRUE(cache.Save(SomeClips()));
    EXPECT_TRUE(cache.Load().has_value());
}

TEST(SoundCacheTest, TheFolderKeepsOnlyTheLatestKeysSounds) {
    engine::testing::TempDir dir;
    const SoundCache older(dir.Path(), "old");
    const SoundCache newer(dir.Path(), "new");
    ASSERT_TRUE(older.Save(SomeClips()));
    // One file that has nothing to do with sounds and one unfinished sound file: the save below
    // must tell them apart by name.
    WriteAll(dir.Path() / "settings.db", "kept");
    WriteAll(dir.Path() / "sounds-gone.bin.partial", "left by a crash");
    ASSERT_TRUE(newer.Save(SomeClips()));

    EXPECT_TRUE(std::filesystem::exists(newer.File()));
    EXPECT_FALSE(std::filesystem::exists(older.File()));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "sounds-gone.bin.partial"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "settings.db"));
}

TEST(SoundCacheTest, TheKeyIsTheRecipesHash) {
    const std::string key = SoundCache::RecipesKey();
    // Sixteen hex digits, or 64 bits. The length is checked on its own because an empty key would
    // pass the digit test below.
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
}

}  // namespace
}  // namespace content
