// Every kind of asset file, broken the same ways: a syntax error is placed by line and column,
// and one number too large for a double costs only its own value, not the file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "content/ActorTemplates.h"
#include "content/AssetPaths.h"
#include "content/CharacterCatalog.h"
#include "content/Environments.h"
#include "content/ModelExtents.h"
#include "content/ProductConfig.h"
#include "content/Tuning.h"
#include "content/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Model.h"
#include "tests/support/TempDir.h"

namespace {

// Looks for the fragment in every warning logged since the last Debug::Clear, and lines of other
// levels do not count. Clear before each read, or a warning from an earlier one will satisfy the
// check.
bool Warned(const std::string& fragment) {
    for (const auto& line : engine::Debug::Lines()) {
        if (line.level == engine::LogLevel::Warning &&
            line.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

class BrokenAssetFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Debug::Clear(); }

    // Each reader given `text` as its file.
    struct Reader {
        const char* kind;
        std::function<void(const std::string&)> read;
    };
    // What the readers return is dropped, as the tests judge them by the log alone. Two of them
    // capture the fixture and use its members, so the list must not outlive the test.
    std::vector<Reader> Readers() {
        return {
            {"config", [](const std::string& t) { content::ProductConfig::Parse(t, "f.json"); }},
            {"tuning", [](const std::string& t) { content::Tuning::Parse(t, "f.json"); }},
            {"ui layout", [](const std::string& t) { content::UiLayout::Parse(t, "f.json"); }},
            {"environments",
             [this](const std::string& t) {
                 content::Environments::Parse(t, "f.json", actors, tunes);
             }},
            {"characters",
             [this](const std::string& t) {
                 // The catalog reads a folder, not a text, so the broken text is written out
                 // first. Each stream is a temporary that closes at the end of its statement, so
                 // both files are complete before Load. The environments file is a valid empty
                 // list, leaving the characters file as the only broken one.
                 std::ofstream(dir / content::CharacterCatalog::CHARACTERS_FILE) << t;
                 std::ofstream(dir / content::CharacterCatalog::ENVIRONMENTS_FILE) << "[]";
                 content::CharacterCatalog::Load(dir.Path());
             }},
            {"model", [](const std::string& t) { engine::Model::FromJson(t, "f.json"); }},
        };
    }

    engine::testing::TempDir dir;
    // The templates are built from the tuning and the extents, so those two have to be declared
    // before them.
    content::Tuning tuning;
    content::ModelExtents extents{content::AssetPaths::Dir() / "models"};
    content::ActorTemplates actors{tuning, extents};
    std::vector<content::ClipPtr> tunes{engine::AudioClip::Silent("tune0", 1.0)};
};

TEST_F(BrokenAssetFilesTest, ASyntaxErrorIsPlacedByLineAndColumnInEveryKind) {
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.kind);
        engine::Debug::Clear();
        reader.read("[\n  {\"name\": \"x\",, }\n]");
        EXPECT_TRUE(Warned("line 2, column 16: syntax error"))
            << (engine::Debug::Lines().empty() ? "" : engine::Debug::Lines().front().text);
    }
}

TEST_F(BrokenAssetFilesTest, NestingTooDeepIsRefusedInEveryKind) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.kind);
        engine::Debug::Clear();
        reader.read(deep);
        EXPECT_TRUE(Warned("line 1, column 65: nested deeper than 64 levels"));
    }
}

TEST_F(BrokenAssetFilesTest, AnOverflowingNumberCostsOnlyItsOwnValue) {
    engine::Debug::Clear();
    // A double ends near 1.8e308, so 1e400 does not fit. The bad value comes first in the text, so
    // "leaderboardId" being kept shows that reading went on past it.
    const content::ProductConfig config =
        content::ProductConfig::Parse(R"({"initialCoins": 1e400, "leaderboardId": "kept"})", "c");
    EXPECT_EQ(config.leaderboardId, "kept");
    // The field keeps what a freshly made ProductConfig holds, so the test stays right if that
    // default changes.
    EXPECT_EQ(config.initialCoins, content::ProductConfig{}.initialCoins);
    EXPECT_TRUE(Warned("\"initialCoins\" = 1e400 is too large a number"));

    engine::Debug::Clear();
    // The same rule one level down: wallNumber in the same "street" object is still taken. The
    // warning's column is that of the value, not its key: "wallSize" starts at column 30 and 1e400
    // at 42.
    const content::Tuning t =
        content::Tuning::Parse(R"({"street": {"wallNumber": 2, "wallSize": 1e400}})", "t.json");
    EXPECT_EQ(t.street.wallNumber, 2);
    EXPECT_EQ(t.street.wallSize, content::Tuning{}.street.wallSize);
    EXPECT_TRUE(Warned("TUNING: t.json: line 1, column 42: \"wallSize\" = 1e400"));
}

}  // namespace
