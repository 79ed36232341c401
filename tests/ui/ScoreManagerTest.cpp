// The run's score against the stored best score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/SceneFixture.h"
#include "ui/ScoreManager.h"

namespace {

// Follows the run's score and the best score through the manager, the store and their two events.
// StartWithBest seeds the store before the session starts and subscribes afterwards, and the
// journal then keeps the events in the order they fired.
class ScoreManagerTest : public gametest::SceneTest {
  protected:
    void StartWithBest(int best) {
        storedBefore = {{"HIGHSCORE", best}};
        StartSession();
        Frames(1);
        score = ScoreManager::Instance();
        // Reading the store inside the handler shows whether the best was already written when the
        // event fired.
        ScoreManager::ScoreUpdated.Add([this](int s) {
            journal.push_back("score " + std::to_string(s) + " stored " +
                              std::to_string(store->GetInt("HIGHSCORE")));
        });
        ScoreManager::HighscoreUpdated.Add(
            [this](int s) { journal.push_back("best " + std::to_string(s)); });
    }
    ScoreManager* score = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ScoreManagerTest, PassingTheBestStoresItAtEveryIncrement) {
    StartWithBest(9);
    for (int i = 0; i < 9; ++i) score->AddScore(1);
    journal.clear();
    ASSERT_EQ(score->Score(), 9);
    EXPECT_FALSE(score->HasNewHighScore()) << "equal to the best is not a new best";

    score->AddScore(1);
    // The handler still read 9, so ScoreUpdated fires before the new best of 10 is stored.
    EXPECT_EQ(journal, (std::vector<std::string>{"score 10 stored 9", "best 10"}));
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 10);
    EXPECT_TRUE(score->HasNewHighScore());

    score->AddScore(2);
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 12);
    EXPECT_EQ(score->HighScore(), 12);
    EXPECT_TRUE(score->HasNewHighScore());
}

TEST_F(ScoreManagerTest, ARunBelowTheBestWritesNothing) {
    StartWithBest(50);
    for (int i = 0; i < 10; ++i) score->AddScore(3);
    EXPECT_EQ(score->Score(), 30);
    EXPECT_FALSE(score->HasNewHighScore());
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 50);
    EXPECT_EQ(journal.size(), 10u) << "only ScoreUpdated, never HighscoreUpdated";

    // 40 beats this run's 30 but not the best of 50, so even a direct call must leave the store
    // alone.
    score->UpdateHighScore(40);
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 50);
}

TEST_F(ScoreManagerTest, ResetStartsANewRunFromTheStoredBestSilently) {
    StartWithBest(5);
    score->AddScore(3);
    score->AddScore(3);
    journal.clear();
    // The run had raised the best to 6, so getting 77 after Reset proves that it reads the store
    // again.
    store->SetInt("HIGHSCORE", 77);  // written by a later run of the program, say
    score->Reset();
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(score->HighScore(), 77);
    EXPECT_FALSE(score->HasNewHighScore());
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScoreManagerTest, TheWorldBuildOfARestartResetsTheScore) {
    StartWithBest(0);
    manager().StartGame();
    score->AddScore(3);
    manager().GameOver();
    manager().RestartGame(0.0f);
    // The restart needs frames to rebuild the world; the score drops to 0 while the best of 3
    // stays.
    Frames(3);
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(score->HighScore(), 3);
}

}  // namespace
