// The analytics wrapper in the real scene: one for the program, its start-up settings, the
// sessions that follow the window into the background and back, the diagnostic operations'
// repeats, and deep links only while it is enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/LocalAnalytics.h"
#include "engine/Log.h"
#include "engine/backends/null/RecordingUrlOpener.h"
#include "services/AdBrix.h"
#include "tests/game/SceneFixture.h"
#include "ui/UIManager.h"

namespace {

using nlohmann::json;

// Runs the analytics wrapper in the real scene against a local platform that keeps a record of the
// calls it gets. Start brings the session up, a test then acts on the wrapper or the engine, and
// the results are read from two places: the platform's records, through Count or directly, and the
// debug log, through LogOf. Both keep their order, which several checks rely on.
class AdBrixTest : public gametest::SceneTest {
  protected:
    void Start(app::Options options = {}) {
        // Stored preferences have to be in place before the session starts.
        storedBefore.push_back({"KORMI_TUTORIAL_AUTO_DISPLAY", 1});
        StartSession(std::move(options));
        Frames(2);
    }
    analytics::LocalAnalytics& platform() { return session->analyticsPlatform(); }
    int Count(const std::string& kind) {
        const std::vector<std::string> kinds = platform().Kinds();
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }
    // The debug log's lines among `wanted`, in order.
    std::vector<std::string> LogOf(const std::vector<std::string>& wanted) {
        // Whole lines are compared and repeats are kept, so the size of the result tells how often
        // a line was logged.
        std::vector<std::string> found;
        for (const engine::LogLine& line : engine::Debug::Lines()) {
            if (std::find(wanted.begin(), wanted.end(), line.text) != wanted.end())
                found.push_back(line.text);
        }
        return found;
    }
};

TEST_F(AdBrixTest, StartUpInitialisesOnceAppliesTheSettingsAndOpensASession) {
    Start();
    const std::vector<json>& records = platform().records();
    ASSERT_GE(records.size(), 7u);
    std::vector<std::string> steps;
    for (size_t i = 0; i < 7; ++i) steps.push_back(records[i]["name"].get<std::string>());
    // The session opens last, after the settings are applied. The indexes below are places in this
    // list: records[2] is callbackHandler, records[5] the upload time interval.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "init", "deferredDeeplinkListener", "callbackHandler", "logLevel",
                         "eventUploadCountInterval", "eventUploadTimeInterval", "session"}));
    EXPECT_EQ(records[2]["values"]["object"], "AOS-SampleObject");
    EXPECT_EQ(records[3]["values"]["level"], 5);
    EXPECT_EQ(records[4]["values"]["count"], 30);
    EXPECT_EQ(records[5]["values"]["seconds"], 60);

    AdBrix* first = AdBrix::Instance();
    manager().uiManager->RestartGame();
    Seconds(0.5);
    // Proves that the scene really was loaded again; without a reload the checks below would hold
    // for no reason.
    ASSERT_EQ(loads(), 2);
    EXPECT_EQ(AdBrix::Instance(), first) << "the reload's copy removed itself";
    EXPECT_EQ(Count("plugin"), 1);
    EXPECT_EQ(Count("session_start"), 1);
}

TEST_F(AdBrixTest, EachTripToTheBackgroundEndsASessionAndEachReturnStartsOne) {
    Start();
    engine::Engine& e = session->engine();
    // Focus lost and then minimised is one trip; restored and focused again, one return.
    e.SetApplicationFocused(false);
    e.SetApplicationPaused(true);
    Frames(1);
    e.SetApplicationPaused(false);
    e.SetApplicationFocused(true);
    Frames(1);
    // This trip has no focus change at all, so pausing alone must be enough to count as one.
    e.SetApplicationPaused(true);
    Frames(1);
    e.SetApplicationPaused(false);
    Frames(1);
    EXPECT_EQ(LogOf({"go to Background", "go to Foreground"}),
              (std::vector<std::string>{"go to Background", "go to Foreground", "go to Background",
                                        "go to Foreground"}));
    std::vector<std::string> sessions;
    for (const std::string& kind : platform().Kinds()) {
        if (kind.rfind("session_", 0) == 0) sessions.push_back(kind);
    }
    // Start-up opens the first session; each of the two trips then adds an end and a start, five
    // in total.
    EXPECT_EQ(sessions, (std::vector<std::string>{"session_start", "session_end", "session_start",
                                                  "session_end", "session_start"}));
}

TEST_F(AdBrixTest, TheDiagnosticsSendFourPassesOnTheFirstCallAndOneLater) {
    struct Case {
        const char* kind;
        void (AdBrix::*operation)();
        const char* line;
    };
    for (const Case c : {Case{"event", &AdBrix::SetCustomEvent, "SetCustomEvent!"},
                         Case{"login", &AdBrix::SetLoginigaworks, "SetLoginIgaworks!"}}) {
        SCOPED_TRACE(c.kind);
        // The log is static and outlives the session, so it is emptied by hand before each row.
        engine::Debug::Clear();
        Start();
        const double started = Now();
        (AdBrix::Instance()->*c.operation)();
        // One pass sends two records, so the four passes of a first call make eight.
        EXPECT_EQ(Count(c.kind), 2);
        Seconds(0.25);
        // Passes fall at about 0, 0.1, 0.2 and 0.3 s: after 0.25 s three have run, giving 6
        // records, and after 0.45 s all four.
        EXPECT_LT(Count(c.kind), 8) << "0.1 s apart";
        Seconds(0.2);
        EXPECT_EQ(Count(c.kind), 8);
        EXPECT_LE(Now() - started, 0.5);
        Seconds(1.0);
        EXPECT_EQ(Count(c.kind), 8) << "no more than four passes";
        (AdBrix::Instance()->*c.operation)();
        Seconds(1.0);
        EXPECT_EQ(Count(c.kind), 10) << "a later call sends one pass";
        // One line per pass: four from the first call and one from the later call.
        EXPECT_EQ(LogOf({c.line}).size(), 5u);
        // One pass of two: without and with a timestamp, the millisecond of the time.
        const std::vector<json>& records = platform().records();
        const json& stamped = records.back();
        EXPECT_GE(stamped["values"]["timestamp"].get<int>(), 0);
        EXPECT_LE(stamped["values"]["timestamp"].get<int>(), 999);
        EXPECT_TRUE(records[records.size() - 2]["values"].empty());
        // Ends this session so that the next row gets a new wrapper, whose first call again sends
        // four passes.
        session.reset();
    }
    engine::Debug::Clear();
    Start();
    AdBrix::Instance()->SetAge();
    EXPECT_EQ(platform().records().back()["values"]["age"], 20);
    EXPECT_EQ(LogOf({"SetAge!"}).size(), 1u);
}

TEST_F(AdBrixTest, ALinkIsLoggedWhileTheWrapperIsEnabledAndNeverOpened) {
    app::Options options;
    options.deepLink = "undeadavenue://runner/cowboy\nforged line";
    Start(options);
    // The line break in the link is logged as the four characters \x0a, so a link cannot add a
    // line of its own to the log.
    EXPECT_TRUE(engine::Debug::Contains(
        "Sample : HandleDidReceiveDeeplink undeadavenue://runner/cowboy\\x0aforged line"));
    EXPECT_TRUE(session->recordingUrls()->Opened().empty());

    AdBrix::Instance()->SetEnabled(false);
    platform().QueueDeeplink("undeadavenue://while-off", true);
    Frames(1);
    EXPECT_FALSE(engine::Debug::Contains("while-off"));
    // The link did reach the platform's records, so its absence from the log is the wrapper's
    // doing.
    EXPECT_EQ(Count("deferred_deeplink"), 1) << "the platform still has it";
    AdBrix::Instance()->SetEnabled(true);
    platform().QueueDeeplink("undeadavenue://back-on", true);
    Frames(1);
    EXPECT_TRUE(engine::Debug::Contains(
        "Sample : HandleDidReceiveDeferredDeeplink undeadavenue://back-on"));
}

}  // namespace
