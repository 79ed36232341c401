// UIManager: the daily-reward button with its day's count, and the reward panel.
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "common/Saturating.h"
#include "engine/Animator.h"
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/clock/Clock.h"
#include "engine/clock/Ticks.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "services/GoogleAds.h"
#include "ui/DailyRewardController.h"
#include "ui/RewardUIController.h"
#include "ui/UIManager.h"

using engine::Debug;
using engine::PlayerPrefs;

namespace {

DailyRewardController& Rewards() {
    DailyRewardController* rewards = DailyRewardController::Instance();
    UA_CHECK(rewards, "put a DailyRewardController in the scene: the daily reward is kept there");
    return *rewards;
}

}  // namespace

std::string UIManager::RewardLabel(DailyRewardController::TimeSpan timeLeft) {
    // The parts of the span as a clock shows them: whole seconds, hours past whole days.
    const int64_t seconds = timeLeft.count() / engine::Ticks::PER_SECOND;
    const int64_t hours = seconds / 3600 % 24;
    const int64_t minutes = seconds / 60 % 60;
    return fmt::format("REWARD IN {:02}:{:02}:{:02}", hours, minutes, seconds % 60);
}

void UIManager::UpdateDailyRewardLabel() {
    const DailyRewardController& rewards = Rewards();
    if (rewards.disable || !dailyRewardBtn->activeInHierarchy()) return;
    // The trigger goes every frame; the animator keeps playing a look it is already showing.
    if (rewards.CanRewardNow()) {
        dailyRewardBtnText->text = REWARD_READY_LABEL;
        if (dailyRewardAnimator != nullptr) dailyRewardAnimator->SetTrigger("activate");
    } else {
        dailyRewardBtnText->text = RewardLabel(rewards.TimeUntilReward());
        if (dailyRewardAnimator != nullptr) dailyRewardAnimator->SetTrigger("deactivate");
    }
}

void UIManager::CheckDailyRewardControllerDisable() {
    Debug::Log("CheckDailyRewardControllerDisable!");
    if (Rewards().checkDisable) {
        ShowDailyRewardBtn();
        return;
    }
    // The controller has not started yet; after the last retry the button stays hidden until
    // the next game-over screen.
    ++checkDailyRewardControllerCount;
    if (checkDailyRewardControllerCount <= MAX_DAILY_REWARD_CHECKS) {
        Invoke("CheckDailyRewardControllerDisable", 0.1f,
               [this] { CheckDailyRewardControllerDisable(); });
    }
}

void UIManager::ShowDailyRewardBtn() {
    Debug::Log("ShowDailyRewardBtn!");
    const bool disabled = Rewards().disable;
    Debug::Log(
        fmt::format("DailyRewardController.Instance.disable = {}", disabled ? "True" : "False"));
    if (!disabled) dailyRewardBtn->SetActive(true);
}

void UIManager::WatchRewardedAd() {
    if (!Rewards().CanRewardNow()) return;
    const char* key = DailyRewardController::REWARD_OF_WATCH_TIME_PPK;
    const std::string today = DailyRewardController::DateKey(engine::Clock::Local().NowLocal());
    bool newDay = true;
    if (PlayerPrefs::HasKey(key)) {
        const std::string stored = PlayerPrefs::GetString(key);
        Debug::Log("rewardOfWatchTime = " + stored);
        const DailyRewardController::RewardCounter record =
            DailyRewardController::ReadCounter(stored);
        newDay = today != record.day;
        if (!newDay && !record.readable) {
            // Only this screen writes the record; one it cannot read starts the day afresh.
            Debug::LogWarning(fmt::format(
                "UI: the reward counter \"{}\" has no readable count; today's count starts again",
                stored));
            newDay = true;
        }
        if (!newDay && record.count > DailyRewardController::MAX_REWARDS_A_DAY - 1) return;
    }
    if (newDay) PlayerPrefs::SetString(key, today + ",0");
    GoogleAds* ads = GoogleAds::Instance();
    UA_CHECK(ads, "put a GoogleAds in the scene: rewarded videos are shown through it");
    ads->BtnRewardBasedVideo();
}

void UIManager::GrabDailyReward() {
    DailyRewardController& rewards = Rewards();
    rewards.ResetNextRewardTime();
    const char* key = DailyRewardController::REWARD_OF_WATCH_TIME_PPK;
    const DailyRewardController::RewardCounter record =
        DailyRewardController::ReadCounter(PlayerPrefs::GetString(key));
    // A count stored at the end of an int stays there instead of wrapping to a negative one.
    const int count = SaturatingAdd(record.count, 1);
    PlayerPrefs::SetString(key, fmt::format("{},{}", record.day, count));
    PlayerPrefs::Save();
    if (count >= DailyRewardController::MAX_REWARDS_A_DAY) {
        rewards.disable = true;
        dailyRewardBtn->SetActive(false);
    }
    Debug::Log("rewardOfWatchTime = " + PlayerPrefs::GetString(key));
}

void UIManager::ShowRewardUI(int reward) {
    rewardUI->SetActive(true);
    RewardUIController* panel = rewardUI->GetComponent<RewardUIController>();
    UA_CHECK(panel, "put a RewardUIController on the reward panel");
    panel->Reward(reward);
}

void UIManager::HideRewardUI() {
    RewardUIController* panel = rewardUI->GetComponent<RewardUIController>();
    UA_CHECK(panel, "put a RewardUIController on the reward panel");
    panel->Close();
}
