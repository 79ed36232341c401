// The captured vehicle's countdown: its text, the vehicle zombies it switches, and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "tests/player/ContactFixture.h"

namespace {

// Checks the time limit of a captured vehicle in the real scene. Boarding sets the limit, physics
// steps of 0.02 s count it down, and the text on the screen follows. On the way the manager's
// activeVehicleZombie is switched on below 14 and off below 3, and below 0 the player gets out.
// Most tests board through Drive; one boards through a trigger contact, because there the
// countdown starts in the middle of a physics step.
class CountdownTest : public contacttest::ContactTest {
  protected:
    UIManager& ui() { return *manager().uiManager; }
    bool Shown() {
        const std::vector<std::string> visible = ui().VisibleElements();
        return std::find(visible.begin(), visible.end(), "limitTimeText") != visible.end();
    }
};

TEST_F(CountdownTest,
       FifteenSecondsCountDownOnScreenAndSwitchTheDropsOnBelowFourteenAndOffBelowThree) {
    Drive("ArmoredCar_1");
    PlaceAtViewport(0.5f, 0.66f);
    ASSERT_TRUE(Shown());
    std::vector<std::string> texts{ui().limitTimeText->text};
    float onAt = -1.0f, offAt = -1.0f;
    bool wasOn = manager().activeVehicleZombie;
    // Ends as soon as the player is out; the bound is one second more than the limit at 60 frames
    // a second, so a countdown that hangs fails instead of looping on.
    for (int i = 0; i < 16 * 60 && !player().isPlayer; ++i) {
        Frames(1);
        // Only changes are kept, so 15 down to 0 gives 16 entries, and a skipped or repeated digit
        // alters the count.
        if (ui().limitTimeText->text != texts.back()) texts.push_back(ui().limitTimeText->text);
        const bool on = manager().activeVehicleZombie;
        if (on && !wasOn) onAt = ui().limitTime;
        if (!on && wasOn) offAt = ui().limitTime;
        wasOn = on;
    }
    EXPECT_EQ(texts.front(), "15");
    EXPECT_EQ(texts.back(), "0");
    EXPECT_EQ(texts.size(), 16u);
    // Each switch happens at the first physics step past its mark.
    EXPECT_LT(onAt, 14.0f);
    // The first value below 14 lies at most one step of 0.02 below it, about 13.98; the extra
    // 0.0001 allows for rounding.
    EXPECT_GE(onAt, 14.0f - 0.0201f);
    EXPECT_LT(offAt, 3.0f);
    EXPECT_GE(offAt, 3.0f - 0.0201f);
    EXPECT_TRUE(player().isPlayer) << "below 0 the player gets out";
    EXPECT_FALSE(Shown());
    EXPECT_EQ(unboardings, 1);
}

// Boarding happens inside a physics step, in the player's trigger callback. The countdown's
// first digit must still be drawn, and the ride must last every step of its limit.
TEST_F(CountdownTest, BoardedByAContactTheCountdownDrawsEveryDigitAndLastsItsWholeLimit) {
    // FixedUpdate runs once per physics step, so the difference of two readings is a time in
    // steps, whatever the frame rate.
    struct StepCounter : engine::ComponentOf<StepCounter> {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* counter = engine::CurrentWorld().CreateGameObject("steps")->AddComponent<StepCounter>();
    // -1 means that it has not happened yet, as 0 could be a real step number.
    int boardedAt = -1, outAt = -1;
    const engine::Subscription boarded = PlayerController::Boarded.Subscribe(
        [&](std::string_view, float) { boardedAt = counter->steps; });
    const engine::Subscription out =
        PlayerController::Unboarded.Subscribe([&] { outAt = counter->steps; });

    player().streetMode = StreetMode::STREET_DOWN;
    PlaceAtViewport(0.5f, 0.66f);  // where the player gets out at once
    player().stop = true;
    engine::GameObject* truck = engine::CurrentWorld().CreateGameObject("Truck_1");
    truck->tag = "Vehicle";
    // The truck's trigger box is put right over the runner, so the contact comes within the first
    // few frames.
    truck->transform()->SetPosition(PlayerPosition());
    auto* box = truck->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2.0f, 1.5f, 4.0f};
    for (int i = 0; i < 5 && boardedAt < 0; ++i) Frames(1);
    ASSERT_GE(boardedAt, 0) << "the runner never touched the truck";

    std::vector<std::string> texts{ui().limitTimeText->text};
    // 9 less one step is 8.98, which is still drawn as 9; that is why the list of texts can start
    // with the full limit.
    EXPECT_NEAR(ui().limitTime, 9.0f - 0.02f, 1e-4f) << "one step taken in the boarding frame";
    for (int i = 0; i < 10 * 60 && outAt < 0; ++i) {
        Frames(1);
        if (Shown() && ui().limitTimeText->text != texts.back())
            texts.push_back(ui().limitTimeText->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    ASSERT_GE(outAt, 0);
    // The boarding step counts as the first of the limit.
    const int stepsInside = outAt - boardedAt + 1;
    // 9 s are 450 steps: boarding in step n and getting out in step n + 449 gives 449 + 1. The
    // tolerance is far below one step, so the number has to match exactly.
    EXPECT_NEAR(stepsInside * 0.02, 9.0, 1e-6);
}

TEST_F(CountdownTest, AShortLimitSwitchesTheDropsOnAtOnce) {
    Drive("SmallCar_1");
    // The manager's flag and the UI's own one differ here, so neither can be read in place of the
    // other.
    EXPECT_TRUE(manager().activeVehicleZombie);
    EXPECT_FALSE(ui().isActiveVehicleZombie);
}

TEST_F(CountdownTest, AStoppedCountdownNeverPutsThePlayerBackNorTouchesTheDrops) {
    Drive("SmallCar_1");
    ui().SetLimitTimeOff();
    ui().StopCalculatingLimitTime();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ui().limitTime, 0.0f);
    // Taken after the stop, to show that the hidden text is no longer written to.
    const std::string text = ui().limitTimeText->text;
    // limitTime is already 0 here, so time passing at 0 must not put the player out once the
    // countdown has been stopped.
    Seconds(8.0);
    EXPECT_FALSE(player().isPlayer);
    EXPECT_TRUE(manager().activeVehicleZombie) << "left as the countdown last set it";
    EXPECT_EQ(ui().limitTimeText->text, text);
    EXPECT_EQ(unboardings, 0);
}

}  // namespace
