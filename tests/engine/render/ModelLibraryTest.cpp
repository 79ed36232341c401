// Box models from JSON: what a good file gives, and that every kind of bad file is a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Debug;
using engine::MaterialTable;
using engine::Model;
using engine::ModelLibrary;

// Box centres are in model space, not relative to the part's pivot: the leg spans y 0.4 ± 0.4, so
// its foot is at 0, and adding its pivot's 0.8 would lift it off the ground. The body names no
// material and the leg does, so both cases can be checked from this one text.
const char* WALKER = R"({"name": "walker", "parts": [
  {"name": "body", "pivot": [0,0,0], "boxes": [
     {"center": [0,1,0], "size": [0.8,1.2,0.5], "color": "#5a8f3c"}]},
  {"name": "leg_l", "pivot": [-0.2,0.8,0], "boxes": [
     {"center": [-0.2,0.4,0], "size": [0.3,0.8,0.3], "color": "#FF0080", "material": "skin"}]}
]})";

class ModelFileTest : public ::testing::Test {
  protected:
    // The log outlives a single test, so messages left by an earlier one would satisfy the
    // Contains checks here.
    void SetUp() override { Debug::Clear(); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a library reads it.
        std::ofstream(dir / name) << text;
    }

    engine::testing::TempDir dir;
};

TEST(ModelTest, ReadsPartsPivotsBoxesAndColours) {
    const Model m = Model::FromJson(WALKER, "walker.json");
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.name, "walker");
    // Parts are indexed in file order, and a name the model lacks gives -1.
    EXPECT_EQ(m.FindPart("leg_l"), 1);
    EXPECT_EQ(m.FindPart("arm_r"), -1);
    EXPECT_EQ(m.parts[1].pivot, glm::vec3(-0.2f, 0.8f, 0.0f));
    const auto& body = m.parts[0].boxes[0];
    EXPECT_EQ(body.center, glm::vec3(0, 1, 0));
    EXPECT_EQ(body.size, glm::vec3(0.8f, 1.2f, 0.5f));
    // Each pair of hex digits is divided by 255 with no gamma step: 0x5a is 90, giving about
    // 0.353.
    EXPECT_NEAR(body.color.x, 0x5a / 255.0f, 1e-6f);
    EXPECT_NEAR(body.color.y, 0x8f / 255.0f, 1e-6f);
    EXPECT_NEAR(body.color.z, 0x3c / 255.0f, 1e-6f);
    // Upper-case hex digits are colours too.
    EXPECT_NEAR(m.parts[1].boxes[0].color.x, 1.0f, 1e-6f);
    EXPECT_NEAR(m.parts[1].boxes[0].color.z, 0x80 / 255.0f, 1e-6f);
    EXPECT_EQ(m.parts[1].boxes[0].material, "skin");
    // Bounds cover every box: x -0.4..0.4, y 0..1.6.
    EXPECT_NEAR(m.BoundsMin().y, 0.0f, 1e-6f);
    // The top comes from the body, 1 + 1.2 / 2 = 1.6, while the bottom comes from the leg, so
    // neither box alone gives both limits.
    EXPECT_NEAR(m.BoundsMax().y, 1.6f, 1e-6f);
    EXPECT_FALSE(m.IsFlat());
    EXPECT_FALSE(Debug::Contains("MODEL:"));
}

TEST(ModelTest, AWideThinModelIsFlatAndATallOneIsNot) {
    const Model road = Model::FromJson(
        R"({"name": "road", "parts": [{"name": "g", "pivot": [0,0,0], "boxes": [
            {"center": [1,-0.1,-10], "size": [24,0.2,40], "color": "#444444"}]}]})",
        "road.json");
    EXPECT_TRUE(road.IsFlat());
    const Model pole = Model::FromJson(
        R"({"name": "pole", "parts": [{"name": "g", "pivot": [0,0,0], "boxes": [
            {"center": [0,2,0], "size": [0.2,4,0.2], "color": "#444444"}]}]})",
        "pole.json");
    EXPECT_FALSE(pole.IsFlat());
}

TEST(ModelTest, LowBoxesAreGroundAndOnlyTheStandingOnesMakeTheShadow) {
    // The slab's top is at -0.1 + 0.1 = 0 and the stripe's at 0.01 + 0.01 = 0.02, both low enough
    // to be ground. The third box reaches from 0 to 6, and that one standing box is enough to stop
    // the model being flat.
    const Model start = Model::FromJson(
        R"({"name": "start", "parts": [{"name": "g", "pivot": [0,0,0], "boxes": [
            {"center": [1,-0.1,0], "size": [24,0.2,60], "color": "#444444"},
            {"center": [1,0.01,0], "size": [0.4,0.02,4], "color": "#ffffff"},
            {"center": [-15,3,-10], "size": [8,6,40], "color": "#aa8866"}]}]})",
        "start.json");
    const auto& boxes = start.parts[0].boxes;
    EXPECT_TRUE(boxes[0].ground);
    EXPECT_TRUE(boxes[1].ground);
    EXPECT_FALSE(boxes[2].ground);
    EXPECT_FALSE(start.IsFlat());
    // The building is 40 long: a piece of land, not an object to put a shadow under.
    EXPECT_FALSE(start.CastsShadow());

    // The body spans y 0.4 to 1.2 and the skirt only 0.09 to 0.11. The skirt is made wider and
    // longer on purpose: if it counted, the shadow would reach 1.2 in x and 2.2 in z instead of 1
    // and 2.
    const Model car = Model::FromJson(
        R"({"name": "car", "parts": [{"name": "g", "pivot": [0,0,0], "boxes": [
            {"center": [0,0.8,0], "size": [2,0.8,4], "color": "#3366cc"},
            {"center": [0,0.1,0], "size": [2.4,0.02,4.4], "color": "#222222"}]}]})",
        "car.json");
    EXPECT_TRUE(car.CastsShadow());
    // The shadow follows the body, not the low skirt under it.
    EXPECT_FLOAT_EQ(car.ShadowMax().x, 1.0f);
    EXPECT_FLOAT_EQ(car.ShadowMax().z, 2.0f);
}

TEST(ModelTest, EveryBadFileIsAWarningAndAnEmptyModel) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "{\"name\": \"x\", \"parts\": ["},
        {"an array", "[1, 2, 3]"},
        {"no parts", R"({"name": "x"})"},
        {"parts not an array", R"({"name": "x", "parts": {}})"},
        {"a part without boxes", R"({"name": "x", "parts": [{"name": "p", "pivot": [0,0,0]}]})"},
        {"a box without size",
         R"({"parts": [{"name": "p", "boxes": [{"center": [0,0,0], "color": "#000000"}]}]})"},
        {"a centre of two numbers",
         R"({"parts": [{"name": "p", "boxes": [{"center": [0,0], "size": [1,1,1], "color": "#000000"}]}]})"},
        {"a text in a vector",
         R"({"parts": [{"name": "p", "boxes": [{"center": [0,"a",0], "size": [1,1,1], "color": "#000000"}]}]})"},
        {"a short colour",
         R"({"parts": [{"name": "p", "boxes": [{"center": [0,0,0], "size": [1,1,1], "color": "#12345"}]}]})"},
        {"a colour name",
         R"({"parts": [{"name": "p", "boxes": [{"center": [0,0,0], "size": [1,1,1], "color": "red"}]}]})"},
        {"a colour with bad digits",
         R"({"parts": [{"name": "p", "boxes": [{"center": [0,0,0], "size": [1,1,1], "color": "#zz0000"}]}]})"},
        {"a negative size",
         R"({"parts": [{"name": "p", "boxes": [{"center": [0,0,0], "size": [1,-1,1], "color": "#000000"}]}]})"},
        {"a material that is not a name",
         R"({"parts": [{"name": "p", "boxes": [{"center": [0,0,0], "size": [1,1,1], "color": "#000000", "material": 3}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, or the warning from the previous row would pass for this one's.
        Debug::Clear();
        const Model m = Model::FromJson(c.text, "assets/models/broken.json");
        EXPECT_TRUE(m.Empty());
        // The name comes from the file's stem, even in rows whose text has a readable "name" of
        // "x".
        EXPECT_EQ(m.name, "broken");
        EXPECT_TRUE(Debug::Contains("MODEL: assets/models/broken.json"));
    }
}

TEST_F(ModelFileTest, AFolderLoadsInNameOrderAndABadFileStaysAnEmptyModel) {
    MaterialTable materials;
    // Written out of name order, so the ids 0, 1 and 2 below can't come from the order of
    // creation.
    Write("b_walker.json", WALKER);
    Write("a_broken.json", "{ nope");
    Write("c_cube.json",
          R"({"name": "cube", "parts": [{"name": "p", "pivot": [0,0,0], "boxes": [
              {"center": [0,0.5,0], "size": [1,1,1], "color": "#ffffff", "material": "skin"}]}]})");
    Write("notes.txt", "not a model");
    ModelLibrary library(&materials);
    // The return value counts only the models that loaded well, while Count also includes the
    // broken file, which keeps an id. The .txt file adds to neither.
    EXPECT_EQ(library.LoadFolder(dir.Path()), 2);
    ASSERT_EQ(library.Count(), 3u);
    EXPECT_EQ(library.Find("a_broken"), 0);
    // A good model is found by the name inside its JSON, not by its file name b_walker; the broken
    // one has only its stem to go by.
    EXPECT_EQ(library.Find("walker"), 1);
    EXPECT_EQ(library.Find("cube"), 2);
    EXPECT_TRUE(library.Get(0).Empty());
    EXPECT_TRUE(Debug::Contains("MODEL:"));
    // Both files name "skin": one shared material.
    const engine::MaterialId skin = materials.Find("skin");
    // Must stop the test here: if the name were unknown, the comparisons below could pass with
    // both sides equal to NO_MATERIAL.
    ASSERT_NE(skin, engine::NO_MATERIAL);
    EXPECT_EQ(library.Get(1).parts[1].boxes[0].materialId, skin);
    EXPECT_EQ(library.Get(2).parts[0].boxes[0].materialId, skin);
    EXPECT_EQ(library.Get(1).parts[0].boxes[0].materialId, engine::NO_MATERIAL);
}

TEST_F(ModelFileTest, MissingFolderFileOrNameAreWarningsNotCrashes) {
    ModelLibrary library;
    EXPECT_EQ(library.LoadFolder(dir / "absent"), 0);
    EXPECT_TRUE(Debug::Contains("MODEL: folder"));
    // Even a failed Load returns an id that Get accepts, so callers can use the result without a
    // check.
    const engine::ModelId fromFile = library.Load(dir / "absent.json");
    EXPECT_TRUE(library.Get(fromFile).Empty());
    // Drops the folder and file warnings so that the next check sees only what Require logs.
    Debug::Clear();
    const engine::ModelId byName = library.Require("ghost");
    EXPECT_TRUE(library.IsValid(byName));
    EXPECT_TRUE(library.Get(byName).Empty());
    EXPECT_TRUE(Debug::Contains("MODEL: no model named \"ghost\""));
    // The first call registered an empty model under the missing name, so asking again finds it
    // and adds no second one.
    EXPECT_EQ(library.Require("ghost"), byName);
}

TEST(ModelLibraryTest, AModelWithAKnownNameReplacesItAndKeepsItsId) {
    ModelLibrary library;
    const engine::ModelId first = library.Add(Model::FromJson(WALKER, "walker.json"));
    Model smaller;
    smaller.name = "walker";
    // Positional initialisation: centre, size, colour, material name, material id. Reordering
    // those fields in the box type would break this line or silently change its meaning.
    smaller.parts.push_back(
        {"body", {0, 0, 0}, {{{0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, "", engine::NO_MATERIAL}}});
    EXPECT_EQ(library.Add(smaller), first);
    EXPECT_EQ(library.Count(), 1u);
    // The new model replaces the old one whole rather than merging with it: the walker had two
    // boxes, and one is left.
    EXPECT_EQ(library.Get(first).BoxCount(), 1u);
}

TEST(MaterialTableTest, NamedColoursDefaultToWhiteAndAddFindsTheSameMaterial) {
    MaterialTable table;
    const auto sky = table.Add("sky");
    EXPECT_EQ(table.Add("sky"), sky);
    // A colour that was never set reads as opaque white.
    EXPECT_EQ(table.GetColor(sky, "_Color"), glm::vec4(1.0f));
    table.SetColor(sky, "_Color", {0.1f, 0.2f, 0.3f, 1.0f});
    table.SetColor(sky, "_Color2", {0.4f, 0.5f, 0.6f, 1.0f});
    table.SetColor(sky, "_Tint", {0.7f, 0.7f, 0.7f, 1.0f});
    // MainColor reads "_Color" and SecondColor reads "_Color2"; setting "_Tint" afterwards
    // disturbs neither.
    EXPECT_EQ(table.MainColor(sky), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(table.SecondColor(sky), glm::vec4(0.4f, 0.5f, 0.6f, 1.0f));
    EXPECT_EQ(table.GetColor(sky, "_Tint"), glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    // Boxes without a material carry this id, so looking it up has to give white rather than index
    // the table.
    EXPECT_EQ(table.MainColor(engine::NO_MATERIAL), glm::vec4(1.0f));
}

}  // namespace
