// The street's tuning file: the shipped one sets every value cleanly; a bad file, or a value that
// is bad or missing, is reported and falls back to the built-in value.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/Tuning.h"
#include "engine/Log.h"

namespace {

using content::Tuning;

// Returns the whole text of the shipped file. A file that cannot be opened puts nothing into the
// stream, so the result is then an empty string, which is why the caller asserts that the text is
// not empty before it looks for keys.
std::string ReadShipped() {
    std::ifstream in(Tuning::DefaultFile());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TuningTest, TheShippedFileSetsEveryValueWithoutAWarning) {
    engine::Debug::Clear();
    const std::string text = ReadShipped();
    ASSERT_FALSE(text.empty()) << Tuning::DefaultFile();
    // Asked of the text, not of a loaded Tuning: a key the file leaves out keeps its built-in
    // value, and that looks just like a key the file sets to the same number.
    EXPECT_EQ(Tuning::MissingKeys(text), std::vector<std::string>{});
    const Tuning tuning = Tuning::Load(Tuning::DefaultFile());
    // Has to come before the Parse below, whose one-key text leaves out nearly every value and so
    // can log TUNING: lines of its own.
    EXPECT_FALSE(engine::Debug::Contains("TUNING:"));
    // The file rules: a value changed there reaches the game.
    const Tuning edited = Tuning::Parse(R"({"street": {"zombieSpeed": 3.5}})", "edited");
    EXPECT_EQ(edited.street.zombieSpeed, 3.5f);
    EXPECT_EQ(tuning.street.wallNumber, 3);
}

TEST(TuningTest, AValueOfTheWrongKindOrRangeIsReportedAndKeepsItsBuiltInValue) {
    // The reference for every row: a default-constructed Tuning holds the values that a refused
    // one must fall back to.
    const Tuning builtIn;
    struct Case {
        const char* what;
        const char* text;
        const char* warning;
    };
    // Each row sets a single key to a single bad value, so the warning can only be about that key.
    // The third column is the key's dotted path from the top of the file; wreckSkews sits at the
    // top and has no section before it.
    const Case cases[] = {
        {"text for a number", R"({"street": {"zombieSpeed": "fast"}})", "street.zombieSpeed"},
        {"a row count the tidying cannot walk", R"({"street": {"wallNumber": 5}})",
         "street.wallNumber"},
        {"more houses than size classes", R"({"street": {"houseNumberInOneWall": 6}})",
         "street.houseNumberInOneWall"},
        {"a weight list of the wrong length", R"({"street": {"carPercent": [50, 50]}})",
         "street.carPercent"},
        {"an inside-out rectangle", R"({"verticalLand": {"rect": [13, -11, -30.2, 9.8]}})",
         "verticalLand.rect"},
        {"a point with two coordinates", R"({"upWall": {"anchor": [1, 2]}})", "upWall.anchor"},
        {"a block without its facing",
         R"({"horizontalFirstLand": {"blocks": [{"rect": [0, 1, 0, 1]}]}})",
         "horizontalFirstLand.blocks"},
        {"a corner offset without its height",
         R"({"street": {"leftEnd": {"corner": [-11.1, -6.2]}}})", "street.leftEnd.corner"},
        {"a recycling threshold in words",
         R"({"street": {"recycle": {"down": {"onFoot": "two"}}}})", "street.recycle.down.onFoot"},
        {"a wreck turned across the road", R"({"wreckSkews": [10, 90]})", "wreckSkews"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Debug::Clear();
        const Tuning t = Tuning::Parse(c.text, "test.json");
        // For the first row this looks for TUNING: test.json: "street.zombieSpeed". The closing
        // quote is part of the search, so a longer path that merely starts the same does not
        // match.
        EXPECT_TRUE(
            engine::Debug::Contains(std::string("TUNING: test.json: \"") + c.warning + "\""));
        // All ten fields are compared for every row, not just the one the row breaks, so a bad
        // value that spills over into another setting fails too.
        EXPECT_EQ(t.street.zombieSpeed, builtIn.street.zombieSpeed);
        EXPECT_EQ(t.street.wallNumber, builtIn.street.wallNumber);
        EXPECT_EQ(t.street.houseNumberInOneWall, builtIn.street.houseNumberInOneWall);
        EXPECT_EQ(t.street.carPercent, builtIn.street.carPercent);
        EXPECT_EQ(t.verticalLand.rect.x0, builtIn.verticalLand.rect.x0);
        EXPECT_EQ(t.upWall.anchor, builtIn.upWall.anchor);
        EXPECT_EQ(t.horizontalFirstLand.blocks.size(), builtIn.horizontalFirstLand.blocks.size());
        EXPECT_EQ(t.street.table.leftEnd.corner, builtIn.street.table.leftEnd.corner);
        EXPECT_EQ(t.street.table.recycle.down.onFoot, builtIn.street.table.recycle.down.onFoot);
        EXPECT_EQ(t.wreckSkews, builtIn.wreckSkews);
    }
}

TEST(TuningTest, AValueTheFileLeavesOutIsReportedAndKeepsItsBuiltInValue) {
    engine::Debug::Clear();
    // upEnd is there but empty, so the missing key has to be found inside a section and reported
    // with its full path. wallNumber is given and valid, so it must be read as 2 and not be
    // reported.
    const Tuning t = Tuning::Parse(R"({"street": {"upEnd": {}, "wallNumber": 2}})", "part.json");
    EXPECT_TRUE(engine::Debug::Contains("TUNING: part.json: \"street.upEnd.cornerZ\" is missing"));
    EXPECT_EQ(t.street.table.upEnd.cornerZ, StreetTable{}.upEnd.cornerZ);
    EXPECT_FALSE(engine::Debug::Contains("\"street.wallNumber\" is missing"));
    EXPECT_EQ(t.street.wallNumber, 2);
}

TEST(TuningTest, AFileThatCannotBeUsedGivesTheBuiltInTuning) {
    struct Case {
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {"", "TUNING: broken.json is not valid JSON (line 1, column 1:"},
        {"[1, 2]", "TUNING: broken.json is not a JSON object"},
        {"{\n  \"street\": { not json",
         "TUNING: broken.json is not valid JSON (line 2, column 16:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Debug::Clear();
        const Tuning t = Tuning::Parse(c.text, "broken.json");
        EXPECT_TRUE(engine::Debug::Contains(c.warning)) << engine::Debug::Lines().front().text;
        EXPECT_EQ(t.street.wallNumber, Tuning{}.street.wallNumber);
    }
    engine::Debug::Clear();
    Tuning::Load("/nonexistent/tuning.json");
    EXPECT_TRUE(engine::Debug::Contains("TUNING: /nonexistent/tuning.json cannot be read"));
}

// Rectangles grow the street's pieces with their size: one too large would fill memory with
// houses. Each is refused on its own, and the rest of the file still counts.
TEST(TuningTest, RectanglesAndTheirListsBeyondTheStreetsScaleAreRefused) {
    struct Case {
        const char* key;
        const char* json;
        const char* warning;
    };
    std::string manyRects = "[";
    // Makes 65 rectangles, one more than the 64 allowed, with a comma before each but the first.
    // Every rectangle is valid by itself, so only the length of the list can be refused.
    for (int i = 0; i < 65; ++i) manyRects += std::string(i ? "," : "") + "[0, 1, 0, 1]";
    manyRects += "]";
    // The first two rows each break only the limit of 1000 either way, by 1e8 and by -2000; their
    // order of edges is right. A null json marks the row whose text is put together in the loop
    // from manyRects.
    const Case cases[] = {
        {"horizontalFirstLand.blocks",
         R"({"horizontalFirstLand": {"blocks": [{"rect": [0, 1e8, 0, 10], "facing": 0}]}})",
         "\"horizontalFirstLand.blocks\" must be a list of {\"rect\""},
        {"verticalLand.rect", R"({"verticalLand": {"rect": [-2000, 10, 0, 10]}})",
         "\"verticalLand.rect\" must be [x0, x1, z0, z1] with x0 < x1 and z0 < z1, within +-1000"},
        {"verticalLand.kerbs", nullptr, "\"verticalLand.kerbs\" must be a list of at most 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Debug::Clear();
        const std::string text =
            c.json
                ? std::string(c.json)
                : R"({"street": {"wallNumber": 2}, "verticalLand": {"kerbs": )" + manyRects + "}}";
        const Tuning t = Tuning::Parse(text, "big.json");
        EXPECT_TRUE(engine::Debug::Contains(c.warning));
        // Nothing of a refused value may remain: the lists must have their built-in lengths again,
        // and the rectangle its built-in edge instead of -2000.
        EXPECT_EQ(t.horizontalFirstLand.blocks.size(), Tuning{}.horizontalFirstLand.blocks.size());
        EXPECT_EQ(t.verticalLand.kerbs.size(), Tuning{}.verticalLand.kerbs.size());
        EXPECT_EQ(t.verticalLand.rect.x0, Tuning{}.verticalLand.rect.x0);
    }
}

}  // namespace
