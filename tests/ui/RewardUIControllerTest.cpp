// The reward panel in the real scene: shake, swell, count-up with ticks, coins, congratulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiSceneFixture.h"
#include "ui/CoinManager.h"
#include "ui/DailyRewardController.h"
#include "ui/RewardUIController.h"

namespace {

// Starts the reward panel through the UI and steps the game clock while its animation runs, noting
// what is visible and what the balance is. The isRewarding flag spans the whole animation, from
// the call that shows the panel until the congratulation has stood for about three seconds. While
// it is set, another reward and the close button have no effect. Balances come from CoinManager,
// so the tests see the grant itself and not just a label.
class RewardUIControllerTest : public uitest::UiSceneTest {
  protected:
    RewardUIController& panel() { return *ui().rewardUI->GetComponent<RewardUIController>(); }
    int coins() { return CoinManager::Instance->Coins(); }
};

TEST_F(RewardUIControllerTest, ShakesSwellsCountsUpThenGrantsTheCoinsInOneStepAndCongratulates) {
    StartProgram();
    const int before = coins();
    const int ticksBefore = audio().CountPlays("tick");
    RewardUIController& reward = panel();
    engine::Transform& gift = *reward.animatedGiftBox;

    std::vector<int> balances;
    // The handler writes to a local vector by reference, so it has to be removed before the test
    // returns.
    const engine::HandlerId watch =
        CoinManager::CoinsUpdated.Add([&](int balance) { balances.push_back(balance); });
    ui().ShowRewardUI(10);
    EXPECT_TRUE(Visible("rewardUI"));
    EXPECT_TRUE(reward.isRewarding);
    EXPECT_TRUE(gift.gameObject()->activeSelf());
    EXPECT_FALSE(reward.reward->activeSelf());
    EXPECT_FALSE(reward.congratsText->activeSelf());
    EXPECT_FALSE(reward.sunburst->activeSelf());

    // Frame by frame: the shaking box, then its swell, then the count and the coins.
    const double start = Now();
    float largestShake = 0.0f;
    float largestSwell = 0.0f;
    std::vector<std::string> counts;

    double countEnded = -1.0, coinsCame = -1.0, congratulated = -1.0;
    int lastCoins = before;
    // The ten-second limit ends the loop even if the panel never clears its flag.
    while (reward.isRewarding && Now() - start < 10.0) {
        Frames(1);
        const float scale = gift.localScale().x;
        if (gift.gameObject()->activeSelf()) {
            // Both phases move the same scale, so time tells them apart: the first two seconds are
            // the shake, the rest the swell.
            if (Now() - start < 2.0)
                largestShake = std::max(largestShake, scale);
            else
                largestSwell = std::max(largestSwell, scale);
        }
        // A number is noted only when the text changes, so one that stays up for several frames
        // counts once.
        if (reward.reward->activeSelf() &&
            (counts.empty() || counts.back() != reward.rewardText->text)) {
            counts.push_back(reward.rewardText->text);
        }
        if (coins() != lastCoins) {
            lastCoins = coins();
            coinsCame = Now();
        }
        // A negative time means not seen yet, which keeps the first moment and ignores later
        // frames.
        if (reward.rewardText->text == "10" && countEnded < 0.0) countEnded = Now();
        if (congratulated < 0.0 && reward.congratsText->activeSelf()) congratulated = Now();
    }

    EXPECT_LE(largestShake, 1.3f + 1e-4f);
    EXPECT_GE(largestShake, 0.9f);
    EXPECT_GT(largestSwell, 10.0f);  // three quarters of the way to 20, or near it
    EXPECT_LT(largestSwell, 16.0f);
    EXPECT_EQ(counts,
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(audio().CountPlays("tick") - ticksBefore, 10);
    CoinManager::CoinsUpdated.Remove(watch);
    // Ten grants of one coin would leave ten entries here; a single grant leaves one.
    EXPECT_EQ(balances, std::vector<int>{before + 10}) << "one step of the whole reward";
    EXPECT_GT(countEnded, 0.0);
    EXPECT_GT(coinsCame, countEnded) << "the balance rises once the count is done";
    // Moments are noted only after whole frames, so a gap may be off by up to one frame.
    EXPECT_NEAR(congratulated - coinsCame, 0.2, DT + 1e-6);
    EXPECT_EQ(audio().CountPlays("rewarded"), 1);
    EXPECT_TRUE(reward.sunburst->activeSelf());
    EXPECT_EQ(reward.reward->GetComponent<engine::Animator>()->CountCalls(
                  engine::AnimatorCall::Kind::SetTrigger, "Reward"),
              1);
    EXPECT_FALSE(reward.isRewarding);
    EXPECT_NEAR(Now() - congratulated, 3.0, DT + 1e-6);
}

TEST_F(RewardUIControllerTest, ASecondRewardAndTheCloseButtonAreIgnoredWhileTheAnimationRuns) {
    StartProgram();
    const int before = coins();
    ui().ShowRewardUI(10);
    Seconds(1.0);
    // Had this reward been queued or taken the first one's place, the balance would rise by 60 or
    // 50 instead of 10.
    ui().ShowRewardUI(50);
    Click(Child(ui().rewardUI, "CollectBtn"));
    EXPECT_TRUE(Visible("rewardUI"));

    Seconds(7.0);
    EXPECT_FALSE(panel().isRewarding);
    EXPECT_EQ(coins(), before + 10);
    Click(Child(ui().rewardUI, "CollectBtn"));
    EXPECT_FALSE(Visible("rewardUI"));
}

TEST_F(RewardUIControllerTest, ByNameThePanelGrantsWhatARewardedVideoWould) {
    StartProgram();
    // Three whole fives fit into 17, so 15 coins are granted and 2 are dropped.
    DailyRewardController::Instance()->rewardValue = 17;  // a video grants whole fives
    const int before = coins();
    ASSERT_TRUE(ui().RunOperation("ShowRewardUI"));
    Seconds(7.0);
    EXPECT_EQ(coins(), before + 15);
}

}  // namespace
