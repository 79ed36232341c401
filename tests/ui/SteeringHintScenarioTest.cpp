// The steering hint of an install's first runs, through the real scene: it shows from the start of
// a run, points along the drift, goes after three taps, and stops coming after the first runs.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"
#include "ui/SteeringHint.h"
#include "ui/UIManager.h"

namespace {

const char* const DOWN_RIGHT = "\u2198";
const char* const DOWN_LEFT = "\u2199";

class SteeringHintScenarioTest : public gametest::SceneTest {
  protected:
    SteeringHint& hint() {
        SteeringHint* h = manager().uiManager->gameObject()->GetComponent<SteeringHint>();
        EXPECT_NE(h, nullptr);
        return *h;
    }
    bool Shown() { return hint().hint->activeInHierarchy(); }
    std::string Arrow() { return hint().arrow->text; }
    PlayerController& player() { return *manager().playerController; }
    void Tap() {
        engine::InputEvent e;
        e.type = engine::InputEventType::Tap;
        session->input().Push(e);
        Frames(1);
    }
    int RunsShown() { return store->GetInt(SteeringHint::HINT_RUNS_KEY, 0); }
    // After a run has ended: the next one, which starts by itself.
    void NextRun() {
        const int before = loads();
        manager().RestartGame(0.2f);
        for (int i = 0; i < 120; ++i) {
            if (loads() > before && manager().GameState() == GameState::Playing) return;
            Frames(1);
        }
        ADD_FAILURE() << "the next run did not start";
    }
};

TEST_F(SteeringHintScenarioTest, ShowsFromTheStartPointsAlongTheDriftAndGoesAfterThreeTaps) {
    StartPlaying(1);
    // The run starts at once, as always; the hint only comes with it.
    EXPECT_EQ(manager().GameState(), GameState::Playing);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(RunsShown(), 1);

    // Untouched, the runner drifts down the street and to the right; a tap swaps the diagonal.
    Frames(30);
    EXPECT_EQ(Arrow(), DOWN_RIGHT);
    EXPECT_GT(player().totalVector.x, 0.0f);
    Tap();
    Frames(60);
    EXPECT_EQ(Arrow(), DOWN_LEFT);
    EXPECT_LT(player().totalVector.x, 0.0f);
    EXPECT_TRUE(Shown());

    Tap();
    EXPECT_EQ(Arrow(), DOWN_RIGHT);
    EXPECT_TRUE(Shown());
    Tap();
    EXPECT_FALSE(Shown());
    Frames(30);
    EXPECT_FALSE(Shown());
}

TEST_F(SteeringHintScenarioTest, OnlyTheFirstRunsOfAnInstallShowIt) {
    storedBefore.push_back({SteeringHint::HINT_RUNS_KEY, SteeringHint::HINT_RUNS - 1});
    StartPlaying(2);
    EXPECT_TRUE(Shown()) << "the last of the first runs";
    // A death takes it off the screen with the run.
    manager().GameOver();
    Frames(1);
    EXPECT_FALSE(Shown());

    NextRun();
    EXPECT_FALSE(Shown());
    Frames(60);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(RunsShown(), SteeringHint::HINT_RUNS);
}

}  // namespace
