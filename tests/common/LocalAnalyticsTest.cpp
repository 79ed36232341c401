// The desktop's analytics log: one JSON object a line with time, kind, name and values, moved
// aside at its size cap, and links delivered only once the plug-in is up.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/LocalAnalytics.h"
#include "engine/backends/null/FixedLocalClock.h"
#include "engine/clock/Ticks.h"
#include "engine/platform/LocalClock.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// Checks the format as it reads: json::parse throws on a line that is not complete JSON, so a
// record broken over two lines fails the test. A file that is not there gives an empty list, which
// is why the cap test asserts that both lists hold something.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

class LocalAnalyticsTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Provided before a test builds its LocalAnalytics, so the record times and the session
        // length come from this clock and move only when a test advances it.
        engine->Provide<engine::LocalClock>(&clock);
    }
    // 2024-03-05 10:00:00.250 UTC.
    engine::FixedLocalClock clock{engine::Ticks::FromCivil({2024, 3, 5, 10, 0, 0, 2'500'000}), 0};
    engine::testing::TempDir dir;
};

TEST_F(LocalAnalyticsTest, EachRecordIsOneLineWithTimeKindNameAndValues) {
    analytics::LocalAnalytics platform(dir.Path() / "analytics.jsonl");
    platform.StartSession();
    // The only time that passes in this test, so session_end must report exactly 90.0 seconds.
    clock.Advance(90 * engine::Ticks::PER_SECOND);
    platform.CustomEvent("opened \"menu\"\n", 417);
    platform.EndSession();
    const std::vector<json> lines = Lines(dir.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Compares the whole object, so an added or missing key fails as well as a wrong value.
    EXPECT_EQ(lines[0], (json{{"time", "2024-03-05T10:00:00.250Z"},
                              {"kind", "session_start"},
                              {"name", "session"},
                              {"values", {{"session", 1}}}}));
    EXPECT_EQ(lines[1]["name"], "opened \"menu\"\n") << "outside text stays one line";
    EXPECT_EQ(lines[1]["values"]["timestamp"], 417);
    EXPECT_EQ(lines[2]["kind"], "session_end");
    EXPECT_EQ(lines[2]["values"]["seconds"], 90.0);
}

TEST_F(LocalAnalyticsTest, AFileAtItsCapIsMovedAsideAndANewOneBegins) {
    analytics::LocalAnalytics platform(dir.Path() / "analytics.jsonl");
    // A small cap that twelve records together exceed, so the file is moved aside at least once
    // within the loop.
    platform.maxBytes = 400;
    for (int i = 0; i < 12; ++i) platform.CustomEvent(fmt::format("event {}", i));
    // Read while the platform is still alive and with no session ended, so each record must have
    // reached the disk by the time CustomEvent returned.
    const std::vector<json> now = Lines(dir.Path() / "analytics.jsonl");
    const std::vector<json> older = Lines(dir.Path() / "analytics.1.jsonl");
    ASSERT_FALSE(now.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_LE(std::filesystem::file_size(dir.Path() / "analytics.jsonl"), 400u);
    // The newest record is in the current file, and the older file must end just before the
    // current one begins. If the current file held 4 records, events 8 to 11, the older one would
    // have to end with event 11 - 4 = 7.
    EXPECT_EQ(now.back()["name"], "event 11");
    // Nothing is lost between the two files but what the older one replaced.
    EXPECT_EQ(older.back()["name"].get<std::string>(),
              fmt::format("event {}", 11 - static_cast<int>(now.size())));
}

TEST_F(LocalAnalyticsTest, LinksWaitForThePlugInAndArriveAtTheStartOfAFrame) {
    analytics::LocalAnalytics platform;
    // Links are handed out by the engine's frames, so this test needs the platform as a system;
    // the two file tests above write without one.
    engine->AddSystem(&platform);
    std::vector<std::string> heard;
    auto direct = platform.DeeplinkReceived.Subscribe(
        [&](const std::string& link) { heard.push_back("link " + link); });
    auto deferred = platform.DeferredDeeplinkReceived.Subscribe(
        [&](const std::string& link) { heard.push_back("deferred " + link); });
    platform.QueueDeeplink("undeadavenue://runner/cowboy");
    // The second argument sends this link to the deferred event instead of the direct one.
    platform.QueueDeeplink("undeadavenue://later", true);
    Frames(3);
    EXPECT_TRUE(heard.empty()) << "no plug-in yet";
    platform.InitPlugin();
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"link undeadavenue://runner/cowboy",
                                               "deferred undeadavenue://later"}));
    // The plug-in's start is recorded ahead of the links, although both links were queued before
    // it.
    EXPECT_EQ(platform.Kinds(),
              (std::vector<std::string>{"plugin", "deeplink", "deferred_deeplink"}));
    // The platform is a local of this test while the engine belongs to the fixture, so it has to
    // be removed before it goes out of scope, or the engine would keep a pointer to a dead object.
    engine->RemoveSystem(&platform);
}

}  // namespace
