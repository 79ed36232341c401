// The timer of the daily reward.
#include "ui/DailyRewardController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/ServiceSingleton.h"
#include "engine/Log.h"
#include "engine/clock/Clock.h"
#include "engine/clock/Ticks.h"
#include "engine/settings/PlayerPrefs.h"

using engine::Debug;
using engine::PlayerPrefs;
using engine::Ticks;

namespace {

// Keeps the time of the next daily reward in PlayerPrefs and tells whether it has come.
// ResetNextRewardTime stores now plus the configured interval as an encoded number in text;
// NextRewardTime decodes it, and TimeUntilReward and CanRewardNow build on that. Separately, Start
// reads a record of a day and a count and sets disable when today's rewards are used up.
// Unreadable records are logged and ignored.
constexpr uint64_t LOCAL_KIND_BIT = uint64_t{1} << 63;
// The low 62 bits, so masking a stored number drops the kind bit and the bit below it.
constexpr int64_t TICKS_BITS = (int64_t{1} << 62) - 1;
// Added to negative UTC ticks to bring them into the 62 bits: -5 becomes 2^62 - 5.
constexpr int64_t TICKS_CEILING = int64_t{1} << 62;

// The whole text must be the number: "12" passes, while "12x", " 12" and a value too large for T
// fail. Ignore `out` after a failure, since "12x" still writes 12.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void DailyRewardController::Awake() {
    BecomeServiceInstance(_instance, this);
}

void DailyRewardController::OnDestroy() {
    ReleaseServiceInstance(_instance, this);
}

void DailyRewardController::Start() {
    if (PlayerPrefs::HasKey(REWARD_OF_WATCH_TIME_PPK)) {
        Debug::Log("DailyRewardController.Start!");
        const std::string record = PlayerPrefs::GetString(REWARD_OF_WATCH_TIME_PPK);
        const RewardCounter counter = ReadCounter(record);
        if (!counter.hasComma) {
            Debug::LogWarning(fmt::format(
                "DailyRewardController: ignoring the reward counter \"{}\": it has no ','",
                record));
        } else if (!counter.readable) {
            Debug::LogWarning(
                fmt::format("DailyRewardController: ignoring the reward counter \"{}\": its "
                            "count is not a number",
                            record));
        } else {
            Debug::Log(fmt::format("count = {}", counter.count));
            const std::string today = DateKey(engine::Clock::Local().NowLocal());
            // A count of MAX_REWARDS_A_DAY or more blocks today; a record from another day has no
            // effect.
            if (counter.day == today && counter.count > MAX_REWARDS_A_DAY - 1) disable = true;
        }
    }
    // Set on every path, even without a record, once disable has its value.
    checkDisable = true;
}

int64_t DailyRewardController::NextRewardTime() const {
    const engine::LocalClock& clock = engine::Clock::Local();
    const std::string text = PlayerPrefs::GetString(NextRewardTimePPK);
    // Nothing stored means due now, so a first start does not wait.
    if (text.empty()) return clock.NowLocalTicks();
    int64_t stored = 0;
    if (!ParseWhole(std::string_view(text), stored)) {
        // Each getter call reads the text again, so the same bad text is reported once and not at
        // every call.
        if (text != _reportedBadTime) {
            _reportedBadTime = text;
            Debug::LogWarning(
                fmt::format("DailyRewardController: the next reward time \"{}\" is not a number; "
                            "the reward is due now",
                            text));
        }
        return clock.NowLocalTicks();
    }
    return DecodeLocalTime(stored, clock);
}

DailyRewardController::TimeSpan DailyRewardController::TimeUntilReward() const {
    return TimeSpan(NextRewardTime() - engine::Clock::Local().NowLocalTicks());
}

bool DailyRewardController::CanRewardNow() const {
    // Due at exactly zero and at any time after it, when the span is negative.
    return TimeUntilReward().count() <= 0;
}

void DailyRewardController::ResetNextRewardTime() {
    const engine::LocalClock& clock = engine::Clock::Local();
    // Summed in whole seconds, which int64 holds for any three ints, then bounded: a year's
    // wait in ticks is far from where the clock's arithmetic would wrap.
    const int64_t wanted = int64_t{rewardIntervalHours} * 3600 +
                           int64_t{rewardIntervalMinutes} * 60 + int64_t{rewardIntervalSeconds};
    // One hour and 30 minutes give 5400 s; a negative sum becomes 0, which makes the reward due at
    // once.
    const int64_t seconds = std::clamp<int64_t>(wanted, 0, MAX_INTERVAL_SECONDS);
    if (seconds != wanted) {
        Debug::LogWarning(fmt::format(
            "DailyRewardController: a reward interval of {} s is out of range; waiting {} s",
            wanted, seconds));
    }
    const int64_t interval = seconds * Ticks::PER_SECOND;
    // Counted from now and not from the previous due time, so a late claim does not shorten the
    // next wait.
    const int64_t next = clock.NowLocalTicks() + interval;
    PlayerPrefs::SetString(NextRewardTimePPK, std::to_string(EncodeLocalTime(next, clock)));
    PlayerPrefs::Save();
}

int64_t DailyRewardController::EncodeLocalTime(int64_t localTicks,
                                               const engine::LocalClock& clock) {
    int64_t utc = clock.LocalTicksToUtc(localTicks);
    if (utc < 0) utc += TICKS_CEILING;
    // The top bit makes the signed result negative, so the stored text starts with a minus sign,
    // which ParseWhole accepts.
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | LOCAL_KIND_BIT);
}

int64_t DailyRewardController::DecodeLocalTime(int64_t stored, const engine::LocalClock& clock) {
    return clock.ToLocalTicks(stored & TICKS_BITS);
}

std::string DailyRewardController::DateKey(const engine::CivilDateTime& localDate) {
    // The month is padded and the day is not: month 3, day 5 put "035" after the year. Start
    // compares this text for equality, so the format must match that of the stored records.
    return fmt::format("{}{:02}{}", localDate.year, localDate.month, localDate.day);
}

DailyRewardController::RewardCounter DailyRewardController::ReadCounter(std::string_view stored) {
    RewardCounter counter;
    const size_t comma = stored.find(',');
    // Without a comma the whole text becomes the day, and hasComma stays false for Start to
    // report.
    counter.day = std::string(stored.substr(0, comma));
    if (comma == std::string_view::npos) return counter;
    counter.hasComma = true;
    const std::string_view rest = stored.substr(comma + 1);
    // Text after a second comma is ignored, and an empty count, as in "x,", is unreadable.
    counter.readable = ParseWhole(rest.substr(0, rest.find(',')), counter.count);
    return counter;
}
