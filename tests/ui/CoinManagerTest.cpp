// The coin balance at the ends of int: sums stop at the edge instead of wrapping, and a stored
// balance the game could not have written starts at zero with a warning.
#include <gtest/gtest.h>

#include <climits>

#include "tests/game/SceneFixture.h"
#include "ui/CoinManager.h"
#include "ui/ScoreManager.h"

namespace {

using gametest::SceneTest;

TEST_F(SceneTest, CoinSumsSaturateAndTheStoredBalanceStaysInRange) {
    struct Case {
        const char* what;
        int stored;
        int add;     // AddCoins when positive, RemoveCoins of its size when negative
        int expect;  // shown and stored
    };
    const Case cases[] = {
        {"one coin on a full purse", INT_MAX, 1, INT_MAX},
        {"a big reward near the top", INT_MAX - 5, 1000, INT_MAX},
        {"exactly to the top", INT_MAX - 5, 5, INT_MAX},
        {"spending from a full purse", INT_MAX, -10, INT_MAX - 10},
        {"an ordinary reward", 100, 10, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storedBefore = {{"KORMI_COINS", c.stored}};
        StartSession();
        Frames(1);
        CoinManager& coins = *CoinManager::Instance;
        int raised = 0;
        const engine::Subscription watch =
            CoinManager::CoinsUpdated.Subscribe([&](int balance) { raised = balance; });
        if (c.add >= 0) {
            coins.AddCoins(c.add);
        } else {
            coins.RemoveCoins(-c.add);
        }
        EXPECT_EQ(coins.Coins(), c.expect);
        EXPECT_EQ(raised, c.expect);
        EXPECT_EQ(store->GetInt("KORMI_COINS"), c.expect);
        session.reset();
    }
}

TEST_F(SceneTest, ANegativeStoredBalanceStartsAtZeroWithAWarning) {
    // What an older build stored after one coin on 2147483647.
    storedBefore = {{"KORMI_COINS", -2147483483}};
    StartSession();
    Frames(1);
    EXPECT_EQ(CoinManager::Instance->Coins(), 0);
    EXPECT_TRUE(engine::Debug::Contains("COINS: the stored balance -2147483483 is out of range"));
    CoinManager::Instance->AddCoins(5);
    EXPECT_EQ(store->GetInt("KORMI_COINS"), 5);
}

TEST_F(SceneTest, TheRunScoreStopsAtTheTopAndStaysTheBest) {
    StartSession();
    Frames(1);
    ScoreManager& score = *ScoreManager::Instance();
    score.AddScore(INT_MAX - 1);
    score.AddScore(3);
    EXPECT_EQ(score.Score(), INT_MAX);
    EXPECT_EQ(score.HighScore(), INT_MAX);
    EXPECT_TRUE(score.HasNewHighScore());
    EXPECT_EQ(store->GetInt("HIGHSCORE"), INT_MAX);
}

}  // namespace
