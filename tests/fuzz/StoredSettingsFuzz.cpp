// The settings' stored forms as a previous run, another program or a damaged file may leave
// them: the next reward time (local-time ticks), the day's reward counter, and text kept where a
// number is read. The input opens with the clock (now, zone offsets, a daylight-saving span) and
// the reward interval in binary; then the stored next time, "----", the counter, "----", a text
// read as an int.
#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/backends/null/FixedLocalClock.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/clock/Ticks.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/DailyRewardController.h"
#include "ui/UIManager.h"

namespace {

struct Header {
    std::int64_t nowUtc;
    std::int32_t standardOffset;
    std::int32_t daylightOffset;
    std::int64_t dstStart;
    std::int64_t dstEnd;
    std::int32_t hours;
    std::int32_t minutes;
    std::int32_t seconds;
    std::int64_t localTicks;
};

// Zones reach 14 hours either side of UTC; clocks the game meets read years 1 to 9999.
int Offset(std::int32_t raw) {
    return static_cast<int>(raw % (14 * 3600 + 1));
}
std::int64_t Instant(std::int64_t raw) {
    const std::int64_t span = engine::Ticks::FromCivil({9999, 12, 31, 0, 0, 0, 0});
    return raw < 0 ? -(raw % span) : raw % span;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Header h{};
    const std::size_t headerSize = std::min(size, sizeof h);
    std::memcpy(&h, data, headerSize);
    const std::vector<std::string> parts = fuzz::Parts(data + headerSize, size - headerSize, 3);

    auto engine = std::make_unique<engine::Engine>();
    engine::MemorySettingsStore store({{DailyRewardController::NextRewardTimePPK, parts[0]},
                                       {DailyRewardController::REWARD_OF_WATCH_TIME_PPK, parts[1]},
                                       {"number", parts[2]}});
    engine::FixedLocalClock clock(Instant(h.nowUtc), Offset(h.standardOffset));
    const bool daylightSaving = Instant(h.dstStart) != Instant(h.dstEnd);
    if (daylightSaving) {
        clock.SetDaylightSaving(Offset(h.standardOffset), Offset(h.daylightOffset),
                                Instant(h.dstStart), Instant(h.dstEnd));
    }
    engine->Provide<engine::SettingsStore>(&store);
    engine->Provide<engine::LocalClock>(&clock);

    (void)store.GetInt("number", -7);
    (void)store.GetString("number");
    const DailyRewardController::RewardCounter counter =
        DailyRewardController::ReadCounter(parts[1]);
    fuzz::Require(counter.readable ? counter.hasComma : true);

    auto* reward =
        engine->world().CreateGameObject("rewards")->AddComponent<DailyRewardController>();
    reward->rewardIntervalHours = h.hours;
    reward->rewardIntervalMinutes = h.minutes;
    reward->rewardIntervalSeconds = h.seconds;
    reward->Start();
    (void)UIManager::RewardLabel(reward->TimeUntilReward());
    (void)reward->CanRewardNow();
    // A stored time written now reads back as the time it was written for, on a clock with one
    // offset all year (across a change, a wall-clock time may be skipped or repeated).
    reward->ResetNextRewardTime();
    const std::int64_t wanted = std::clamp<std::int64_t>(
        std::int64_t{h.hours} * 3600 + std::int64_t{h.minutes} * 60 + h.seconds, 0,
        DailyRewardController::MAX_INTERVAL_SECONDS);
    if (!daylightSaving && clock.NowUtc() >= 0) {
        fuzz::Require(reward->TimeUntilReward().count() == wanted * engine::Ticks::PER_SECOND);
    }
    (void)UIManager::RewardLabel(reward->TimeUntilReward());
    engine.reset();
    return 0;
}
