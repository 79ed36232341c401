// The run start, the speed ramps and their sums, the speeds of a new street, and death.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "tests/player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;
using Kind = engine::AnimatorCall::Kind;

// Steps the player through whole frames and reads its speeds, swing factor, routine count and
// animator values to check how a run begins, builds up and ends. The first fixture sets the
// player's stop flag, so the ramps can be measured while the position holds. Its tests begin
// either by announcing a game state or by starting a ramp routine directly. The later fixtures
// store a human index before the shared set-up runs, then look at which model is shown.
class PlayerRunTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        _started = PlayerController::StartRun.Add([this] { ++runs; });
        // Standing still, so that no edge ends the run while the speeds ramp up.
        player().stop = true;
    }

    // Frames until the forward speed of the street reaches maxSpeed, at most `limit`.
    int FramesToTopSpeed(int limit = 1000) {
        // The speed is tested before each step, so a player already at the top gives 0. Exact
        // equality works because a ramp ends on maxSpeed itself. A ramp that never gets there
        // returns the limit, which the callers' frame counts then reject.
        for (int n = 0; n < limit; ++n) {
            if (player().ForwardSpeed() == player().maxSpeed) return n;
            Frames(1);
        }
        return limit;
    }

    engine::Animator& animator() { return *player().animator; }

    int runs = 0;

  private:
    engine::HandlerId _started = 0;
};

TEST_F(PlayerRunTest, OneRampReachesTheTopInFiveSecondsAndTwoInHalfThat) {
    Announce(GameState::Playing);
    EXPECT_EQ(player().streetMode, StreetMode::STREET_DOWN);
    const int one = FramesToTopSpeed();
    EXPECT_NEAR(one, 300, 2) << "20 units/s at 4 per second";
    EXPECT_FLOAT_EQ(player().currentSpeedFactor, player().maxSpeedFactor);
    // The routine is counted only after one further frame, once both limits have been reached.
    Frames(1);
    EXPECT_EQ(player().RunningRoutineCount(), 0u) << "a ramp ends at both limits";

    // A fresh street's speeds, and two ramps at once.
    player().turnRightSpeed = 0.0f;
    player().currentSpeedFactor = 0.0f;
    player().StartRoutine(player().IncreaseSpeed());
    player().StartRoutine(player().IncreaseSpeed());
    const int two = FramesToTopSpeed();
    // Two ramps add 8 units/s each second, so 20 is reached in 2.5 s, about 150 frames. Doubling
    // that count also doubles its rounding, hence the wider tolerance.
    EXPECT_NEAR(two * 2, one, 3);
}

TEST_F(PlayerRunTest, TheRunStartsOnlyFromTheMenu) {
    // Leaving the menu state first makes the next Playing a return to a run, not a start.
    Announce(GameState::PreGameOver);
    Announce(GameState::Playing);  // the end of an edge warning
    Frames(2);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(player().RunningRoutineCount(), 0u);
    EXPECT_EQ(player().streetMode, StreetMode::NONE);
    EXPECT_EQ(animator().CountCalls(Kind::SetFloat, "Speed_f"), 0);
    EXPECT_EQ(player().turnRightSpeed, 0.0f);
}

TEST_F(PlayerRunTest, TheRunStartsWithAWalkThenRunsASecondLater) {
    Announce(GameState::Playing);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(player().RunningRoutineCount(), 1u);
    EXPECT_FLOAT_EQ(animator().GetFloat("Speed_f"), 0.5f);
    // 58 frames are 0.97 s and 61 are 1.02 s, so the two checks bracket the one-second walk
    // without fixing its exact frame.
    Frames(58);
    EXPECT_FLOAT_EQ(animator().GetFloat("Speed_f"), 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(animator().GetFloat("Speed_f"), 1.0f);
}

TEST_F(PlayerRunTest, ACornerRampGetsASecondOneWhileTheSwingIsStillSlow) {
    player().StartIncreaseSpeed();
    Frames(29);
    EXPECT_EQ(player().RunningRoutineCount(), 1u);
    Frames(2);
    EXPECT_EQ(player().RunningRoutineCount(), 2u) << "factor below 11 after half a second";

    // Without this the two ramps from the first half would still be counted below.
    player().StopAllRoutines();
    // Starting at 11 itself shows that the threshold does not count as slow.
    player().currentSpeedFactor = 11.0f;
    player().StartIncreaseSpeed();
    Frames(31);
    EXPECT_EQ(player().RunningRoutineCount(), 1u);
}

TEST_F(PlayerRunTest, GameOverEndsTheRamps) {
    Announce(GameState::Playing);
    player().StartIncreaseSpeed();
    Frames(10);
    // Taken before the announcement, so the exact comparison below catches even one more ramp
    // step.
    const float speed = player().turnRightSpeed;
    Announce(GameState::GameOver);
    Frames(2);
    EXPECT_EQ(player().RunningRoutineCount(), 0u);
    EXPECT_EQ(player().turnRightSpeed, speed);
}

TEST_F(PlayerRunTest, DeathIsRaisedOnceAndEndsTheRamps) {
    int deaths = 0;
    PlayerController::PlayerDied.Add([&] { ++deaths; });
    Announce(GameState::Playing);
    player().StartIncreaseSpeed();
    Frames(5);
    player().Die();
    player().Die();
    EXPECT_EQ(deaths, 1);
    // No frame runs after Die, so the ramps must end within the call itself.
    EXPECT_EQ(player().RunningRoutineCount(), 0u);
}

TEST_F(PlayerTest, ANewStreetStartsAtHalfSpeedsOnItsOwnAxis) {
    PlayerController& p = player();
    p.turnRightSpeed = p.turnLeftSpeed = 20.0f;
    p.isUpSpeed = p.isLeftSpeed = true;
    // Only the horizontal pair drops to 10, half of 20; the vertical speeds and flag keep their
    // values until the second call.
    p.TurnPlayerSpeed(true);  // a vertical street ends: the horizontal one's speeds
    EXPECT_FALSE(p.isUpSpeed);
    EXPECT_EQ(p.turnUpSpeed, 10.0f);
    EXPECT_EQ(p.turnDownSpeed, 10.0f);
    EXPECT_EQ(p.turnRightSpeed, 20.0f);
    EXPECT_TRUE(p.isLeftSpeed);
    EXPECT_EQ(p.currentSpeedFactor, 10.0f);

    p.TurnPlayerSpeed(false);
    EXPECT_FALSE(p.isLeftSpeed);
    EXPECT_EQ(p.turnLeftSpeed, 10.0f);
    EXPECT_EQ(p.turnRightSpeed, 10.0f);
}

// The figure shows the stored human's model, or the first one for an index the list lacks.
class PlayerStartUpTest : public PlayerTest {
  protected:
    void SetUp() override {
        // Stored before the base set-up, because the player chooses its model during it.
        store.SetInt(HumanManager::CURRENT_HUMAN_KEY, storedHuman);
        PlayerTest::SetUp();
    }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        engine::Transform* figure = player().main->transform();
        for (int i = 0; i < figure->childCount(); ++i) {
            shown.push_back(figure->GetChild(i)->gameObject()->activeSelf());
        }
        return shown;
    }
    // The last of three models, so the result cannot be mistaken for the fallback to the first.
    int storedHuman = 2;
};

TEST_F(PlayerStartUpTest, ShowsTheSelectedHumansModelAndStartsStill) {
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(engine::Debug::Contains("CurrentHumanIndex = 2"));
    EXPECT_TRUE(engine::Debug::Contains("currentPlayer.name = Human_2"));
    EXPECT_NE(player().animator, nullptr);
    EXPECT_NE(player().mainCollider, nullptr);
    EXPECT_TRUE(player().isPlayer);
    EXPECT_EQ(player().ForwardSpeed(), 0.0f);
    EXPECT_EQ(player().currentSpeedFactor, 0.0f);
}

class PlayerStaleHumanTest : public PlayerStartUpTest {
  protected:
    void SetUp() override {
        // Must be set before the parent's set-up, which writes this value to the store; valid
        // indices here are 0 to 2.
        storedHuman = 7;
        PlayerStartUpTest::SetUp();
    }
};

TEST_F(PlayerStaleHumanTest, AnIndexOutsideTheListShowsTheFirstHumanWithAWarning) {
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(engine::Debug::Contains("PLAYER: stored human 7"));
}

}  // namespace
