// The daily reward's timer: when the next one is due, and whether today's are used up.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ProgramStatic.h"
#include "engine/clock/CivilDateTime.h"
#include "engine/platform/LocalClock.h"

class DailyRewardController : public engine::ComponentOf<DailyRewardController> {
  public:
    static constexpr const char* NextRewardTimePPK = "KORMI_NEXT_DAILY_REWARD_TIME";
    // The day's reward counter: date key, ",", count.
    static constexpr const char* REWARD_OF_WATCH_TIME_PPK = "RewardOfWatchTime";
    // Rewards a day before the reward switches off.
    static constexpr int MAX_REWARDS_A_DAY = 5;
    // The longest wait after a reward; a longer interval is cut to it, with a warning.
    static constexpr int64_t MAX_INTERVAL_SECONDS = int64_t{366} * 24 * 3600;

    // 100-nanosecond ticks, the clock's unit.
    using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    static DailyRewardController* Instance() { return _instance; }

    // Daily rewards are off for the rest of this program run.
    bool disable = false;
    // Start-up has decided `disable`.
    bool checkDisable = false;
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    // Coins for one rewarded video.
    int rewardValue = 10;

    // The earliest local wall-clock time (in ticks) of the next reward; now when none is stored.
    int64_t NextRewardTime() const;
    TimeSpan TimeUntilReward() const;
    bool CanRewardNow() const;
    // The next reward becomes due one interval from now (local wall-clock arithmetic); flushed.
    void ResetNextRewardTime();

    // The stored form of a local time: UTC ticks in bits 0..61, bit 63 set to mark a local time,
    // so every stored value is negative.
    static int64_t EncodeLocalTime(int64_t localTicks, const engine::LocalClock& clock);
    // Back to local wall-clock ticks, with the zone's offset at that instant.
    static int64_t DecodeLocalTime(int64_t stored, const engine::LocalClock& clock);
    // Year, two-digit month, day without padding: 5 March 2024 is "2024035".
    static std::string DateKey(const engine::CivilDateTime& localDate);

    // The stored day's counter as read back: the text before the first ',' is the day, the
    // whole number after it the count (a later ',' ends it). No ',' or no number: not readable.
    struct RewardCounter {
        std::string day;
        int count = 0;
        bool hasComma = false;
        bool readable = false;
    };
    static RewardCounter ReadCounter(std::string_view stored);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<DailyRewardController*> _instance;

    // The last unreadable stored time that was reported, so a countdown read every frame warns
    // once.
    mutable std::string _reportedBadTime;
};
