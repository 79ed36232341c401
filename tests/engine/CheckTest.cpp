// UA_CHECK: silent when its condition holds, and a logged, located stop when it does not.
#include <gtest/gtest.h>

#include <string>

#include "engine/Check.h"
#include "engine/Log.h"

namespace {

class CheckDeathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        engine::Debug::Clear();
        // Tests keep the log quiet; a failed check must still reach standard error.
        engine::Debug::SetEcho(false);
    }
};

TEST_F(CheckDeathTest, AHoldingConditionIsEvaluatedOnceAndLogsNothing) {
    int evaluated = 0;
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
    const int line = __LINE__ + 1;
    EXPECT_DEATH(UA_CHECK(1 + 1 == 3, "provide the answer before asking"),
                 "CHECK: provide the answer before asking \\(tests/engine/CheckTest\\.cpp:" +
                     std::to_string(line) + "\\)");
}

}  // namespace
