// What every URL opener promises, run against the recording opener and the desktop one with a
// stand-in handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/desktop/XdgUrlOpener.h"
#include "engine/backends/null/RecordingUrlOpener.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// An opener with a way to see which addresses reached its handler.
class UrlRig {
  public:
    virtual ~UrlRig() = default;
    virtual UrlOpener& Opener() = 0;
    // Every address the handler got so far, in any order.
    virtual std::vector<std::string> Opened() = 0;
};

class RecordingRig final : public UrlRig {
  public:
    UrlOpener& Opener() override { return _opener; }
    std::vector<std::string> Opened() override { return _opener.Opened(); }

  private:
    RecordingUrlOpener _opener;
};

// The stand-in handler notes its argument, then waits until released: an opener that waited
// for its handler would hang the test instead of returning.
class XdgRig final : public UrlRig {
  public:
    XdgRig() {
        // The script finds its own folder from $0, appends its first argument as a line to
        // "opened" there, then looks every 0.02 seconds for a file named "release".
        const auto script = _dir / "fake-open";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before anything can run it.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "dir=\"$(dirname \"$0\")\"\n"
                                 "printf '%s\\n' \"$1\" >> \"$dir/opened\"\n"
                                 "while [ ! -e \"$dir/release\" ]; do sleep 0.02; done\n";
        // A file made by a stream is not executable, so the owner's rights are set before the
        // opener gets the path.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        _opener = std::make_unique<XdgUrlOpener>(script.string());
    }
    // Lets handlers finish even when a test never called Opened; this body runs before the members
    // go, so the folder is still there for them.
    ~XdgRig() override { Release(); }
    UrlOpener& Opener() override { return *_opener; }
    std::vector<std::string> Opened() override {
        // Waiting for the handlers first makes sure each has written its line. The release file
        // then stays, so handlers started later in the same test no longer block.
        Release();
        std::vector<std::string> lines;
        std::ifstream in(_dir / "opened");
        // One address per line, so an address with a line break would come back as two. If no
        // handler ran, the file is missing and the list is empty.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

  private:
    void Release() {
        // An empty file is enough, as the script only tests whether it exists. It must be there
        // before WaitAll, or that call and the handlers would wait for each other forever.
        std::ofstream(_dir / "release").flush();
        _opener->WaitAll();
    }

    // Declared before the opener, so the folder is removed only after the opener is gone.
    TempDir _dir;
    std::unique_ptr<XdgUrlOpener> _opener;
};

struct OpenerKind {
    const char* name;
    std::function<std::unique_ptr<UrlRig>()> make;
};

const OpenerKind OPENER_KINDS[] = {
    {"Recording", [] { return std::make_unique<RecordingRig>(); }},
    {"Xdg", [] { return std::make_unique<XdgRig>(); }},
};

class UrlOpenerContractTest : public ::testing::TestWithParam<OpenerKind> {
  protected:
    // Handlers are separate processes that may write in any order, so tests compare sorted lists.
    std::vector<std::string> SortedOpened() {
        std::vector<std::string> opened = rig->Opened();
        std::sort(opened.begin(), opened.end());
        return opened;
    }
    std::unique_ptr<UrlRig> rig = GetParam().make();
};

TEST_P(UrlOpenerContractTest, AddressesReachTheHandlerUnchangedAndOpenDoesNotWaitForIt) {
    // Spaces, ampersands, semicolons, percent signs and a hash: a command line put together for a
    // shell would split or cut these addresses.
    const std::vector<std::string> urls = {
        "https://play.example.com/store/apps/details?id=com.example.game&hl=en",
        "http://example.com/a%20b/?q=zombie+road#top",
        "mailto:support@example.com?subject=Undead%20Avenue",
        "https://example.com/path with spaces;and=semicolons",
    };
    // No handler is released until SortedOpened is called, so getting past this loop shows that
    // Open does not wait.
    for (const std::string& url : urls) rig->Opener().Open(url);
    std::vector<std::string> expected = urls;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedOpened(), expected);
}

TEST_P(UrlOpenerContractTest, TheSameAddressTwiceIsOpenedTwice) {
    rig->Opener().Open("https://example.com/");
    rig->Opener().Open("https://example.com/");
    // Both entries must be present; an opener that dropped repeats would return one.
    EXPECT_EQ(SortedOpened(),
              (std::vector<std::string>{"https://example.com/", "https://example.com/"}));
}

INSTANTIATE_TEST_SUITE_P(Openers, UrlOpenerContractTest, ::testing::ValuesIn(OPENER_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
