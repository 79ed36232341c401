// The bot's model of the runner's drift: the velocity table, and reading the drift back from
// frames of any length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/DriftPredictor.h"

namespace {

using app::Drift;
using app::DriftPredictor;
using app::DriftRules;

// The velocities of the runner's own rules: (lateral, forward) for forward speed F and swing L.
struct TableCase {
    const char* name;
    bool vertical;
    bool driving;
    float lateral;  // world x on a vertical street, z on a horizontal one
    float forward;
};

TEST(DriftPredictorTest, OneStepMovesTheRunnerByTheVelocityTable) {
    constexpr float F = 16.0f, L = 5.0f;
    const TableCase cases[] = {
        {"down or up on foot: x = R - 2L", true, false, F - 2 * L, F},
        {"down or up driving: x = 1.05R - 2.1L", true, true, 1.05f * F - 2.1f * L, 1.5f * F},
        {"right or left on foot: z = 2U - D", false, false, 2 * L - F, F},
        {"right or left driving: z = 2.1U - 1.05D", false, true, 2.1f * L - 1.05f * F, 1.5f * F},
    };
    const DriftRules rules;
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        Drift d;
        d.vertical = c.vertical;
        d.driving = c.driving;
        d.speed = F;
        d.swing = L;
        d.factor = 0.0f;  // the swing stays put, so the step is the table's velocity
        constexpr float dt = 0.1f;
        DriftPredictor::Step(rules, d, dt, false);
        EXPECT_NEAR(d.lateral, c.lateral * dt, 1e-4f);
        EXPECT_NEAR(d.forward, c.forward * dt, 1e-4f);
    }
}

TEST(DriftPredictorTest, ASwingPassesItsLimitForOneFrameAndATapReversesIt) {
    const DriftRules rules;
    Drift d;
    d.speed = rules.maxSpeed;
    d.factor = rules.maxFactor;
    d.swing = 19.9f;
    d.rising = true;
    DriftPredictor::Step(rules, d, 0.1f, false);
    EXPECT_FLOAT_EQ(d.swing, 21.9f);  // tested before the step
    DriftPredictor::Step(rules, d, 0.1f, false);
    EXPECT_FLOAT_EQ(d.swing, rules.maxSpeed);
    DriftPredictor::Step(rules, d, 0.1f, true);
    EXPECT_FALSE(d.rising);
    EXPECT_FLOAT_EQ(d.swing, 18.0f);
}

// A window's frames come unevenly; each frame's movement is read with that frame's own length.
TEST(DriftPredictorTest, UnevenFramesFarFromTheOriginReadBackTheDrift) {
    const DriftRules rules;
    Drift truth;
    truth.vertical = true;
    truth.speed = 12.0f;
    truth.factor = 8.0f;
    truth.swing = 3.0f;
    truth.rising = true;
    // The first street lies near z -5000, where positions round to a few ten-thousandths.
    truth.forward = 5000.0f;
    const std::vector<float> frames = {1 / 60.0f, 1 / 24.0f, 1 / 144.0f, 1 / 40.0f,
                                       1 / 60.0f, 1 / 30.0f, 1 / 90.0f,  1 / 45.0f};
    DriftPredictor predictor(rules);
    float seenLateral = truth.lateral, seenForward = truth.forward;
    for (int i = 0; i < 40; ++i) {
        const float dt = frames[static_cast<size_t>(i) % frames.size()];
        const bool tap = i == 20;
        if (tap) predictor.Tapped();
        DriftPredictor::Step(rules, truth, dt, tap);
        const float lateral = truth.lateral, forward = truth.forward;  // what the screen shows
        ASSERT_TRUE(predictor.Observe(true, false, lateral, forward, lateral - seenLateral,
                                      forward - seenForward, dt));
        seenLateral = lateral;
        seenForward = forward;
        const Drift& d = predictor.drift();
        EXPECT_NEAR(d.speed, truth.speed, 0.1f) << "frame " << i;
        EXPECT_NEAR(d.swing, truth.swing, 0.1f) << "frame " << i;
        // The first frame shows where the swing is, not yet which way it goes.
        if (i > 0) {
            EXPECT_EQ(d.rising, truth.rising) << "frame " << i;
        }
        if (i > 2) {
            EXPECT_NEAR(d.factor, truth.factor, 0.25f * truth.factor) << "frame " << i;
        }
    }
}

// At the start of a run the swing hardly moves: the bot's own tap must stand until the swing
// shows otherwise, or it taps again every frame and the runner zigzags into a house.
TEST(DriftPredictorTest, ATapOnASwingTooSlowToReadIsBelieved) {
    const DriftRules rules;
    DriftPredictor predictor(rules);
    Drift truth;
    truth.speed = 0.5f;
    truth.factor = 0.5f;
    float seen = 0.0f, seenForward = 0.0f;
    for (int i = 0; i < 10; ++i) {
        const bool tap = i == 5;
        if (tap) predictor.Tapped();
        DriftPredictor::Step(rules, truth, 1 / 60.0f, tap);
        if (!predictor.Observe(true, false, truth.lateral, truth.forward, truth.lateral - seen,
                               truth.forward - seenForward, 1 / 60.0f)) {
            predictor.Forget();
        }
        seen = truth.lateral;
        seenForward = truth.forward;
        if (predictor.known()) {
            EXPECT_EQ(predictor.drift().rising, truth.rising) << "frame " << i;
        }
    }
    EXPECT_TRUE(truth.rising);
}

TEST(DriftPredictorTest, AStandingRunnerIsNotRead) {
    DriftPredictor predictor;
    EXPECT_FALSE(predictor.Observe(true, false, 0.0f, 0.0f, 0.0f, 0.0f, 1 / 60.0f));
    EXPECT_FALSE(predictor.known());
}

}  // namespace
