// The tuning overrides: copied into the player and the game manager at start-up unless live.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "game/GameConfig.h"
#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"

namespace {

// Tests change the scene's own config object and call SetGameConfig by hand, after the session has
// started and one frame has run, so the copy made at start-up cannot overwrite what they set.
class GameConfigTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartSession();
        Frames(1);
        config = session->engine().world().FindObjectOfType<GameConfig>();
        ASSERT_NE(config, nullptr);
    }
    // Owned by the scene, not by the test. A failed assertion in SetUp keeps the test body from
    // running, so the bodies use it unchecked.
    GameConfig* config = nullptr;
};

TEST_F(GameConfigTest, TheLiveSceneKeepsItsOwnTuning) {
    EXPECT_TRUE(config->isLive);
    const float zombieSpeed = manager().zombieSpeed;
    const std::vector<int> weights = manager()._carPercent;
    // Offset from the manager's own speed, so a copy would show whatever the scene's tuning is.
    config->zombieSpeed = zombieSpeed + 5.0f;
    config->maxSpeed = 99.0f;
    config->_carPercent = {1, 1, 1, 1, 1};
    config->SetGameConfig();
    EXPECT_EQ(manager().zombieSpeed, zombieSpeed);
    EXPECT_NE(manager().playerController->maxSpeed, 99.0f);
    EXPECT_EQ(manager()._carPercent, weights);
}

TEST_F(GameConfigTest, ATestBuildCopiesEveryOverrideAndOnlyTheWeightsBothListsHave) {
    config->isLive = false;
    config->maxSpeed = 11.0f;
    config->maxSpeedFactor = 12.0f;
    config->increaseSpeedFactor = 13.0f;
    config->zombieSpeed = 14.0f;
    config->detectRangeToZombie = 15.5f;
    config->embarkZombieNumber = 2.5f;
    // Five weights against the six below: the copy stops at the shorter list, so 77 is dropped and
    // this list keeps its length.
    manager()._carPercent = {40, 20, 20, 10, 10};
    config->_carPercent = {0, 0, 0, 50, 50, 77};  // one weight too many
    config->SetGameConfig();

    const PlayerController& player = *manager().playerController;
    EXPECT_EQ(player.maxSpeed, 11.0f);
    EXPECT_EQ(player.maxSpeedFactor, 12.0f);
    EXPECT_EQ(player.increaseSpeedFactor, 13.0f);
    EXPECT_EQ(manager().zombieSpeed, 14.0f);
    EXPECT_EQ(manager().detectRangeToZombie, 15.5f);
    EXPECT_EQ(manager().embarkZombieNumber, 2.5f);
    EXPECT_EQ(manager()._carPercent, (std::vector<int>{0, 0, 0, 50, 50}));

    config->_carPercent = {90};  // a shorter list leaves the rest alone
    config->SetGameConfig();
    // Index 0 goes from 0 to 90; the other four are what the first copy left.
    EXPECT_EQ(manager()._carPercent, (std::vector<int>{90, 0, 0, 50, 50}));
}

}  // namespace
