// UA_CHECK: silent when its condition holds, and a logged, located stop when it does not.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/clock/Clock.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/MaterialTable.h"
#include "engine/settings/PlayerPrefs.h"

namespace {

// Runs checks inside death tests, where a child process executes the statement and the parent
// matches what it wrote to standard error. The first fixture uses the macro directly. The second
// takes a table in which each row pairs an action on a bare engine with the message that must stop
// it.
class CheckDeathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The threadsafe style starts the test binary again for the child, so SetUp runs there
        // too, before the statement under test.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        engine::Debug::Clear();
        // Tests keep the log quiet; a failed check must still reach standard error.
        engine::Debug::SetEcho(false);
    }
};

TEST_F(CheckDeathTest, AHoldingConditionIsEvaluatedOnceAndLogsNothing) {
    int evaluated = 0;
    // The increment sits inside the condition on purpose: a macro that expanded it twice would
    // leave 2 here.
    UA_CHECK(++evaluated == 1, "count the evaluations");
    EXPECT_EQ(evaluated, 1);
    // The macro is one statement, so it sits in an unbraced if/else like a call.
    if (evaluated == 0)
        UA_CHECK(false, "never reached");
    else
        UA_CHECK(true, "never fails");
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(CheckDeathTest, AFailedCheckNamesWhatWasForgottenAndWhereOnStandardError) {
    // Holds the number of the line directly below, so the two lines must stay adjacent or the
    // expected location no longer matches.
    const int line = __LINE__ + 1;
    EXPECT_DEATH(UA_CHECK(1 + 1 == 3, "provide the answer before asking"),
                 "CHECK: provide the answer before asking \\(tests/engine/CheckTest\\.cpp:" +
                     std::to_string(line) + "\\)");
}

// Each case leaves out one thing the engine needs from whoever sets it up.
struct Forgotten {
    const char* name;
    std::function<void()> act;
    // Matched as a regular expression, so brackets and dots in a new message need escaping.
    const char* message;
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const Forgotten& forgotten, std::ostream* out) {
    *out << forgotten.name;
}

class ForgottenServiceDeathTest : public ::testing::TestWithParam<Forgotten> {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        engine::Debug::SetEcho(false);
    }
};

TEST_P(ForgottenServiceDeathTest, StopsWithWhatWasForgotten) {
    EXPECT_DEATH(
        {
            engine::Engine running;
            GetParam().act();
        },
        GetParam().message);
}

const Forgotten FORGOTTEN[] = {
    {"SettingsStore", [] { engine::PlayerPrefs::GetInt("HIGHSCORE", 0); },
     "CHECK: provide a SettingsStore to the engine before the scene loads"},
    {"LocalClock", [] { engine::Clock::Local(); },
     "CHECK: provide a LocalClock to the engine before the game asks for the time"},
    {"UrlOpener", [] { engine::UrlOpener::OpenURL("https://example.org"); },
     "CHECK: provide a UrlOpener to the engine before the game opens links"},
    {"AudioDevice",
     [] {
         engine::Engine::Current()
             .world()
             .CreateGameObject("Music")
             ->AddComponent<engine::AudioSource>();
     },
     "CHECK: provide an AudioDevice to the engine before the scene loads"},
    {"SceneRegistration", [] { engine::Engine::Current().scenes().LoadScene("Street"); },
     "CHECK: register a scene with the SceneManager before loading it by name"},
    {"MaterialId",
     [] {
         engine::MaterialTable table;
         // The table has handed out one id, so that id plus one is unknown to it.
         table.SetColor(table.Add("paint") + 1, engine::MaterialTable::COLOR, glm::vec4(1.0f));
     },
     "CHECK: use a material id that this table handed out"},
};

// The names become part of the test names, so each must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Engine, ForgottenServiceDeathTest, ::testing::ValuesIn(FORGOTTEN),
                         [](const auto& forgotten) { return std::string(forgotten.param.name); });

}  // namespace
