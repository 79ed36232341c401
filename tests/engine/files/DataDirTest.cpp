// Choosing and creating the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/Log.h"
#include "engine/files/DataDir.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Resolve works out the data folder from an explicit path or the environment, and Open also
// creates it and reports failure through IsValid, Error and the log. Env turns a map into the
// lookup function both of them take, so the variables come from the test and not from the process.
// The function owns its map and can outlive the call. A name missing from the map gives nullopt,
// which is distinct from a variable set to an empty string.
DataDir::Environment Env(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        const auto it = vars.find(std::string(name));
        if (it == vars.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

TEST(DataDir, ResolvesInOrderOfPrecedence) {
    // Rows also set the sources of lower rank, so a wrong order would show as a different path.
    const struct {
        const char* what;
        const char* explicitDir;
        std::map<std::string, std::string> vars;
        fs::path expected;
    } cases[] = {
        {"explicit wins",
         "/srv/game",
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
         "/srv/game"},
        {"explicit is normalised", "/srv/./game/", {}, "/srv/game/"},
        {"xdg", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/app"},
        {"home", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/app"},
        {"empty xdg is ignored",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/app"},
        {"relative xdg is ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/app"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The application name is added only to folders found through the environment; an explicit
        // folder is used as given, apart from normalising.
        EXPECT_EQ(DataDir::Resolve(c.explicitDir, "app", Env(c.vars)), c.expected);
    }
    // A relative folder on the command line is taken against the working folder once, at start.
    EXPECT_EQ(DataDir::Resolve("data", "app", Env({})),
              (fs::current_path() / "data").lexically_normal());
    // Without HOME the password entry still gives a home (root's, in a container).
    const fs::path fallback = DataDir::Resolve("", "app", Env({}));
    // Both outcomes pass, because the result depends on the account that runs the test.
    EXPECT_TRUE(fallback.empty() || fallback.string().ends_with("/.local/share/app"));
}

TEST(DataDir, OpenCreatesTheFolderWithItsParents) {
    engine::testing::TempDir tmp;
    const DataDir dir =
        DataDir::Open("", "undead", Env({{"XDG_DATA_HOME", (tmp / "a/b").string()}}));
    ASSERT_TRUE(dir.IsValid()) << dir.Error();
    EXPECT_EQ(dir.Path(), tmp / "a/b/undead");
    EXPECT_TRUE(fs::is_directory(dir.Path()));
    EXPECT_EQ(dir.File("settings.db"), tmp / "a/b/undead/settings.db");
    // An existing folder is fine too.
    EXPECT_TRUE(DataDir::Open(dir.Path().string(), "undead").IsValid());
}

TEST(DataDir, OpenReportsAFolderThatCannotBeMade) {
    engine::testing::TempDir tmp;
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before Open meets it.
    std::ofstream(tmp / "file") << "x";
    // Drops earlier log text, so that a DATADIR message found below was written during this test.
    Debug::Clear();
    const struct {
        const char* what;
        fs::path path;
    } cases[] = {
        {"a file is in the way", tmp / "file"},
        {"a file is in the way of a parent", tmp / "file" / "sub"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DataDir dir = DataDir::Open(c.path.string(), "undead");
        EXPECT_FALSE(dir.IsValid());
        // The message has to name the folder that was asked for, including "sub" in the second
        // row, and not just the file in the way.
        EXPECT_NE(dir.Error().find(c.path.string()), std::string::npos) << dir.Error();
        EXPECT_TRUE(Debug::Contains("DATADIR: "));
    }
}

}  // namespace
}  // namespace engine
