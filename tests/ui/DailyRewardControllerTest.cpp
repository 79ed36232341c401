// The daily reward's stored next time (local-time tick form), its countdown, and the daily limit.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/clock/Ticks.h"
#include "tests/game/SceneFixture.h"
#include "ui/DailyRewardController.h"

namespace {

using engine::CivilDateTime;
using engine::Ticks;

constexpr uint64_t LOCAL_BIT = uint64_t{1} << 63;

std::string StoredFormOfUtc(const CivilDateTime& utc) {
    return std::to_string(
        static_cast<int64_t>(static_cast<uint64_t>(Ticks::FromCivil(utc)) | LOCAL_BIT));
}

class DailyRewardTest : public gametest::SceneTest {
  protected:
    DailyRewardController& reward() { return *DailyRewardController::Instance(); }
    CivilDateTime NextLocal() { return Ticks::ToCivil(reward().NextRewardTime()); }
};

TEST_F(DailyRewardTest, NoonAtUtcPlusTwoStoresSixPmLocalAsFourPmUtc) {
    clockUtc = Ticks::FromCivil({2024, 3, 5, 10, 0, 0, 0});  // 12:00 local
    StartSession();
    Frames(1);
    ASSERT_TRUE(reward().CanRewardNow());

    reward().ResetNextRewardTime();
    const std::string stored = store->GetString("KORMI_NEXT_DAILY_REWARD_TIME");
    EXPECT_EQ(stored, StoredFormOfUtc({2024, 3, 5, 16, 0, 0, 0}));
    EXPECT_EQ(stored.front(), '-');
    EXPECT_GT(store->SaveCount(), 0);
    EXPECT_EQ(NextLocal(), (CivilDateTime{2024, 3, 5, 18, 0, 0, 0}));
    EXPECT_EQ(reward().TimeUntilReward().count(), 6 * Ticks::PER_HOUR);
    EXPECT_FALSE(reward().CanRewardNow());

    clock->Advance(6 * Ticks::PER_HOUR - 1);
    EXPECT_FALSE(reward().CanRewardNow());
    clock->Advance(1);
    EXPECT_TRUE(reward().CanRewardNow());
}

// Clocks go forward at 01:00 UTC on 31 March (UTC+1 to UTC+2): an interval that spans the change
// is counted on the wall clock, and the stored instant decodes back to the same wall-clock time.
TEST_F(DailyRewardTest, AnIntervalAcrossTheClockChangeKeepsTheWallClockTime) {
    const int64_t change = Ticks::FromCivil({2024, 3, 31, 1, 0, 0, 0});
    clockUtc = Ticks::FromCivil({2024, 3, 30, 22, 0, 0, 0});  // 23:00 local, standard time
    StartSession();
    clock->SetDaylightSaving(3600, 7200, change, Ticks::FromCivil({2024, 10, 27, 1, 0, 0, 0}));
    Frames(1);

    reward().ResetNextRewardTime();
    // 05:00 local on the 31st is daylight time, 03:00 UTC.
    EXPECT_EQ(store->GetString("KORMI_NEXT_DAILY_REWARD_TIME"),
              StoredFormOfUtc({2024, 3, 31, 3, 0, 0, 0}));
    EXPECT_EQ(NextLocal(), (CivilDateTime{2024, 3, 31, 5, 0, 0, 0}));

    // Read on the far side of the change, the same stored value still means 05:00 local.
    clock->SetNowUtc(change + Ticks::PER_HOUR);
    EXPECT_EQ(NextLocal(), (CivilDateTime{2024, 3, 31, 5, 0, 0, 0}));
    clock->SetNowUtc(Ticks::FromCivil({2024, 3, 31, 3, 0, 0, 0}));
    EXPECT_TRUE(reward().CanRewardNow());
}

TEST(DailyRewardDateKey, MonthHasTwoDigitsAndDayNone) {
    EXPECT_EQ(DailyRewardController::DateKey({2024, 3, 5}), "2024035");
    EXPECT_EQ(DailyRewardController::DateKey({2024, 12, 11}), "20241211");
    EXPECT_EQ(DailyRewardController::DateKey({2025, 1, 31}), "20250131");
}

// Start-up reads the day's counter; five rewards today switch the reward off for the run.
TEST_F(DailyRewardTest, TheDailyLimitCountsOnlyToday) {
    struct Case {
        const char* record;  // nullptr: none stored
        bool disable;
        const char* countLine;
    };
    // The clock reads 5 March 2024, 12:00 local.
    const Case cases[] = {
        {nullptr, false, nullptr},         {"2024035,5", true, "count = 5"},
        {"2024034,5", false, "count = 5"}, {"2024035,4", false, "count = 4"},
        {"2024035,9", true, "count = 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record ? c.record : "none");
        engine::Debug::Clear();
        storedBefore.clear();
        if (c.record) storedBefore.push_back({"RewardOfWatchTime", std::string(c.record)});
        StartSession();
        Frames(1);
        EXPECT_EQ(reward().disable, c.disable);
        EXPECT_TRUE(reward().checkDisable);
        EXPECT_EQ(engine::Debug::Contains("DailyRewardController.Start!"), c.record != nullptr);
        if (c.countLine) {
            EXPECT_TRUE(engine::Debug::Contains(c.countLine));
        }
        session.reset();
    }
}

// Values no version of the game writes: the start goes on with the defaults and says why.
TEST_F(DailyRewardTest, MalformedStoredValuesWarnAndFallBack) {
    struct Case {
        const char* key;
        const char* value;
        const char* warning;
    };
    const Case cases[] = {
        {"RewardOfWatchTime", "2024035",
         "DailyRewardController: ignoring the reward counter \"2024035\": it has no ','"},
        {"RewardOfWatchTime", "2024035,five", "its count is not a number"},
        {"RewardOfWatchTime", "2024035,", "its count is not a number"},
        {"KORMI_NEXT_DAILY_REWARD_TIME", "tomorrow",
         "DailyRewardController: the next reward time \"tomorrow\""},
        {"KORMI_NEXT_DAILY_REWARD_TIME", "99999999999999999999999", "is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Debug::Clear();
        storedBefore = {{c.key, std::string(c.value)}};
        StartSession();
        Frames(1);
        EXPECT_FALSE(reward().disable);
        EXPECT_TRUE(reward().checkDisable);
        EXPECT_TRUE(reward().CanRewardNow());
        EXPECT_EQ(reward().TimeUntilReward().count(), 0);
        bool warned = false;
        for (const auto& line : engine::Debug::Lines()) {
            warned |= line.level == engine::LogLevel::Warning &&
                      line.text.find(c.warning) != std::string::npos;
        }
        EXPECT_TRUE(warned);
        EXPECT_FALSE(engine::Debug::Contains("count ="));
        session.reset();
    }
}

// Intervals the scene or a config could set that would wrap the tick arithmetic.
TEST_F(DailyRewardTest, AnIntervalBeyondAYearWaitsAYearWithAWarning) {
    StartSession();
    Frames(1);
    reward().rewardIntervalHours = INT_MAX;
    reward().rewardIntervalMinutes = INT_MAX;
    reward().rewardIntervalSeconds = INT_MAX;
    reward().ResetNextRewardTime();
    EXPECT_EQ(reward().TimeUntilReward().count(),
              DailyRewardController::MAX_INTERVAL_SECONDS * Ticks::PER_SECOND);
    EXPECT_TRUE(engine::Debug::Contains("a reward interval of"));

    engine::Debug::Clear();
    reward().rewardIntervalHours = -5;
    reward().rewardIntervalMinutes = 0;
    reward().rewardIntervalSeconds = 0;
    reward().ResetNextRewardTime();
    EXPECT_TRUE(reward().CanRewardNow());
    EXPECT_TRUE(engine::Debug::Contains("is out of range"));
}

}  // namespace
