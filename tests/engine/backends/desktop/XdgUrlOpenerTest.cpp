// The desktop URL opener: the address reaches the handler as one argument, with no shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/backends/desktop/XdgUrlOpener.h"
#include "tests/support/TempDir.h"

namespace {

using engine::XdgUrlOpener;

// Runs the opener against a small shell script that writes down its arguments, so a test sees
// exactly what a handler would be given. SetUp writes the script anew for each test, and Args
// reads back what it recorded, which is complete only once WaitAll has returned. The tests cover
// an address handed on whole, addresses refused before any process starts, and a handler that
// cannot be started.
class XdgUrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::Clear();
        // A stand-in for xdg-open that writes how many arguments it got and each on its own line.
        script = dir / "fake-open";
        // The stream is a temporary, closed at the end of this statement. Linux refuses to execute
        // a file that is still open for writing.
        std::ofstream(script)
            << "#!/bin/sh\nout=\"$(dirname \"$0\")/args\"\necho \"$#\" > \"$out\"\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // The first entry is the argument count, then one entry per argument. If the script never ran,
    // the result is empty.
    std::vector<std::string> Args() {
        std::vector<std::string> lines;
        std::ifstream in(dir / "args");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    engine::testing::TempDir dir;
    std::filesystem::path script;
};

TEST_F(XdgUrlOpenerTest, TheAddressIsOneArgumentEvenWithShellCharacters) {
    XdgUrlOpener opener(script.string());
    const std::string url = "https://example.com/a b;touch \"$HOME/x\"&c=`id`";
    opener.Open(url);
    ASSERT_EQ(opener.RunningChildren(), 1u);
    opener.WaitAll();
    EXPECT_EQ(Args(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST_F(XdgUrlOpenerTest, OnlyWebAndMailAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme matches in either case, but needs something after it, and a line break anywhere
    // refuses the address.
    const Case cases[] = {
        {"https://twitter.com/undeadavenue", true},
        {"HTTP://EXAMPLE.COM", true},
        {"mailto:support@example.com", true},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"https://example.com/\nsecond-line", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(XdgUrlOpener::IsOpenable(c.url), c.opens);
    }
    XdgUrlOpener opener(script.string());
    opener.Open("--help");
    EXPECT_EQ(opener.RunningChildren(), 0u);
    EXPECT_TRUE(engine::Debug::Contains("URL: not opening \"--help\""));
}

TEST_F(XdgUrlOpenerTest, AMissingHandlerIsAWarning) {
    XdgUrlOpener opener((dir / "no-such-program").string());
    opener.Open("https://example.com");
    // The failed start is known by the time Open returns, so no child is left to wait for.
    EXPECT_EQ(opener.RunningChildren(), 0u);
    EXPECT_TRUE(engine::Debug::Contains("URL: cannot start"));
}

}  // namespace
