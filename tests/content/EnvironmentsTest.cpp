// The environment table read from environments.json: which character gets which environment,
// and what a file with bad entries still gives.
#include <gtest/gtest.h>

#include <fstream>

#include "content/ActorTemplates.h"
#include "content/AssetPaths.h"
#include "content/Environments.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tests/support/TempDir.h"
#include "ui/Character.h"

namespace {

using content::Environments;

// Tests here feed JSON text to Parse, with templates built on the shipped models folder and two
// silent tunes, then check both the resulting entries and the warnings. Warnings go to one log
// shared by the whole process, so it is emptied before each test; a line left by an earlier one
// could satisfy a Contains check. Tuning and extents are declared before actors because actors is
// constructed from them.
class EnvironmentsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Debug::Clear(); }
    Environments Parse(const std::string& text) {
        return Environments::Parse(text, "envs.json", actors, tunes);
    }

    content::Tuning tuning;
    content::ModelExtents extents{content::AssetPaths::Dir() / "models"};
    content::ActorTemplates actors{tuning, extents};
    std::vector<content::ClipPtr> tunes{engine::AudioClip::Silent("tune0", 1.0),
                                        engine::AudioClip::Silent("tune1", 1.0)};
};

// The two entries differ in letter case, ground colour, tune and music flag, so a lookup that
// lands on the wrong one is noticed. Tune 3 is deliberately beyond the two tunes of the fixture.
constexpr const char* TWO = R"([
  {"name": "suburb", "default": true, "houses": {"large": ["house_suburb_large_1"], "medium": ["house_suburb_medium_1"],
   "small": ["house_suburb_small_1"], "tall": ["house_suburb_tall_1"]}, "zombie": "zombie_suburb",
   "wrecks": ["wreck_suburb_1"], "vehicles": {"SmallCar": "vehicle_smallcar"}, "mainHouse": "mainhouse_suburb",
   "skyTop": "#000000", "skyBottom": "#000000", "fog": "#000000", "ground": "#7cc25a", "music": 0,
   "useCustomBackgroundMusic": false},
  {"name": "Night", "default": false, "houses": {"large": ["house_night_large_1"], "medium": ["house_night_medium_1"],
   "small": ["house_night_small_1"], "tall": ["house_night_tall_1"]}, "zombie": "zombie_night",
   "wrecks": ["wreck_night_1"], "vehicles": {"Truck": "vehicle_truck_night"}, "mainHouse": "mainhouse_night",
   "skyTop": "#2a1450", "skyBottom": "#8a3fa8", "fog": "#3a2458", "ground": "#2b2d3a", "music": 3,
   "useCustomBackgroundMusic": true}
])";

TEST_F(EnvironmentsTest, CharactersGetTheirEnvironmentByNameInAnyCaseAndUnknownNamesGetTheDefault) {
    const Environments envs = Parse(TWO);
    ASSERT_EQ(envs.entries().size(), 2u);
    EXPECT_EQ(envs.Default().name, "suburb");
    // The file spells it "Night", and the names given to Fill below use yet another case.
    const Environments::Entry* night = envs.Find("NIGHT");
    ASSERT_NE(night, nullptr);
    // "#2b2d3a" is read as three hex bytes; the colour has no alpha in the file, so it becomes
    // opaque, 0xff.
    EXPECT_EQ(night->record.planeColor, glm::u8vec4(0x2b, 0x2d, 0x3a, 0xff));
    EXPECT_TRUE(night->record.useCustomBackgroundMusic);
    // 3 modulo 2 tunes is 1.
    EXPECT_EQ(night->record.backgroundMusic.clip->Name(), "tune1") << "tune 3 of 2 wraps round";

    Character runner, cop, chef;
    runner.characterName = "Runner";
    cop.characterName = "Cop";
    chef.characterName = "Chef";
    EnvironmentManager manager;
    // Names belong to characters by position: Runner gets "Suburb", Cop "night" and Chef "moon",
    // which no entry has.
    envs.Fill(manager, {&runner, &cop, &chef}, {"Suburb", "night", "moon"});
    EXPECT_TRUE(engine::Debug::Contains("CONTENT: character Chef names the environment \"moon\""));
    // The unknown "moon" adds nothing to the list.
    ASSERT_EQ(manager.environmentList.size(), 2u);
    EXPECT_EQ(manager.defaultEnvironment.character, nullptr);
    EXPECT_EQ(manager.defaultEnvironment.mainHouse, envs.Default().record.mainHouse);

    EXPECT_EQ(manager.GetEnvironmentForCharacter(&cop).mainHouse, night->record.mainHouse);
    // Addresses are compared: EntryOf has to lead back to the table's own entry, not to an equal
    // copy.
    EXPECT_EQ(&envs.EntryOf(manager.GetEnvironmentForCharacter(&cop)), night);
    EXPECT_EQ(&envs.EntryOf(manager.GetEnvironmentForCharacter(&chef)), &envs.Default());
    // An unmatched character gets the manager's default object itself.
    EXPECT_EQ(&manager.GetEnvironmentForCharacter(&chef), &manager.defaultEnvironment);
}

TEST_F(EnvironmentsTest, AFileWithoutUsableEntriesStillGivesAPlainStreetThatCanBeBuilt) {
    // Three ways to have nothing usable: no JSON at all, an object where a list belongs, and a
    // list holding an entry with only a default flag and a bare number.
    for (const char* text : {"", "{}", R"([{"default": true}, 7])"}) {
        SCOPED_TRACE(text);
        // Emptied each round, so that the warning found comes from this text and not the one
        // before.
        engine::Debug::Clear();
        const Environments envs = Parse(text);
        EXPECT_TRUE(engine::Debug::Contains("CONTENT: envs.json"));
        ASSERT_EQ(envs.entries().size(), 1u);
        const EnvironmentManager::Environment& e = envs.Default().record;
        // What the street builder needs at least one of.
        EXPECT_FALSE(e.houseLarge.empty());
        EXPECT_FALSE(e.houseMedium.empty());
        EXPECT_FALSE(e.houseSmall.empty());
        EXPECT_FALSE(e.houseTall.empty());
        EXPECT_FALSE(e.zombies.empty());
        EXPECT_FALSE(e.brokenCars.empty());
        EXPECT_NE(e.mainHouse, nullptr);
    }
}

// A box model of one box `size` across, centred over the pivot.
void WriteModel(const std::filesystem::path& file, float size) {
    // An ofstream does not create missing folders.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(file) << R"({"name": "m", "parts": [{"name": "p", "pivot": [0, 0, 0], "boxes": [)"
                        << R"({"center": [0, 0, 0], "size": [)" << size << ", " << size << ", "
                        << size << R"(], "color": "#ffffff"}]}]})";
}

TEST(ModelExtentsTest, OnlyPlainNamesAreReadAndNoneReachesAFileOutsideTheModelsFolder) {
    const engine::testing::TempDir dir;
    WriteModel(dir / "models/inside.json", 2.0f);
    // Lies beside the models folder, where the names below point. If it were read, max.x would be
    // 8 / 2 = 4 instead of the fallback's value.
    WriteModel(dir / "secret.json", 8.0f);
    content::ModelExtents extents{dir / "models"};
    const content::ModelExtents::Box fallback = content::ModelExtents::UNIT_BOX;
    // A box 2 across and centred reaches from -1 to 1, which shows that a plain name does read its
    // file.
    EXPECT_FLOAT_EQ(extents.Of("inside", fallback).max.x, 1.0f);

    const std::string absolute = (dir / "secret").string();
    // Covers climbing out directly and through a subfolder, an absolute path, a backslash, the
    // bare parent, an empty name and a zero byte in the middle. The last needs its length of 20
    // spelled out: built from the pointer alone, the string would end at the zero and be the valid
    // name "inside".
    for (const std::string& name : {std::string("../secret"), std::string("sub/../../secret"),
                                    absolute, std::string("..\\secret"), std::string(".."),
                                    std::string(""), std::string("inside\0/../../secret", 20)}) {
        SCOPED_TRACE(name);
        engine::Debug::Clear();
        // The name check and the reading are tested apart, since Of must refuse by itself whether
        // or not its caller asked first.
        EXPECT_FALSE(content::ModelExtents::IsPlainName(name));
        EXPECT_FLOAT_EQ(extents.Of(name, fallback).max.x, fallback.max.x);
        EXPECT_TRUE(engine::Debug::Contains("is not a file of"));
    }
}

TEST_F(EnvironmentsTest, ModelNamesThatLeaveTheModelsFolderAreSkippedWithAWarning) {
    // Refused names stand beside good ones in the same list, as a single string and as a value in
    // the vehicles object, so each form has to pass the check.
    const Environments envs = Parse(R"([{"name": "suburb", "houses": {
        "large": ["../../../etc/passwd", "house_suburb_large_1"], "medium": "/etc/medium",
        "small": ["house_suburb_small_1"], "tall": ["house_suburb_tall_1"]},
        "zombie": ["zombie_suburb", "../zombie"], "wrecks": ["wreck_suburb_1"],
        "vehicles": {"SmallCar": "../../vehicle_smallcar", "Truck": "vehicle_truck"},
        "mainHouse": "../mainhouse_suburb"}])");
    ASSERT_EQ(envs.entries().size(), 1u);
    const Environments::Entry& e = envs.Default();
    for (const std::string& model : e.houseModels) {
        EXPECT_TRUE(content::ModelExtents::IsPlainName(model)) << model;
    }
    EXPECT_EQ(e.houseModels.front(), "house_suburb_large_1");
    // Only the refused name is dropped; the good one in the same list stays.
    EXPECT_EQ(e.record.houseLarge.size(), 1u);
    EXPECT_EQ(e.record.zombies.size(), 1u);
    EXPECT_EQ(e.record.vehicles.size(), 1u) << "only the Truck's model is in the folder";
    EXPECT_NE(e.record.mainHouse, nullptr) << "a stand-in for the refused start building";
    // The first fragment holds the full wording, the others just the key and the name.
    for (const char* refused :
         {"\"large\" names the model \"../../../etc/passwd\", which is not a file of the models "
          "folder; skipped",
          "\"medium\" names the model \"/etc/medium\"", "\"zombie\" names the model \"../zombie\"",
          "\"SmallCar\" names the model \"../../vehicle_smallcar\"",
          "\"mainHouse\" names the model \"../mainhouse_suburb\""}) {
        EXPECT_TRUE(engine::Debug::Contains(refused)) << refused;
    }
    EXPECT_TRUE(engine::Debug::Contains("no medium house; one without a model stands in"));
}

}  // namespace
