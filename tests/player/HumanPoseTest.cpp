// The running figure's limbs swing with "Speed_f", only where a model library can name its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "player/HumanPose.h"
#include "tests/player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;

// Parts out of the usual order, so that indices come from the names.
constexpr const char* RUNNER = R"({"name": "human_runner", "parts": [
    {"name": "body", "pivot": [0, 0.8, 0], "boxes": [{"center": [0, 1, 0], "size": [0.5, 0.6, 0.3], "color": "#888888"}]},
    {"name": "arm_r", "pivot": [0.34, 1.36, 0], "boxes": [{"center": [0.34, 1.1, 0], "size": [0.1, 0.5, 0.1], "color": "#888888"}]},
    {"name": "arm_l", "pivot": [-0.34, 1.36, 0], "boxes": [{"center": [-0.34, 1.1, 0], "size": [0.1, 0.5, 0.1], "color": "#888888"}]},
    {"name": "leg_r", "pivot": [0.13, 0.8, 0], "boxes": [{"center": [0.13, 0.4, 0], "size": [0.2, 0.8, 0.2], "color": "#888888"}]},
    {"name": "leg_l", "pivot": [-0.13, 0.8, 0], "boxes": [{"center": [-0.13, 0.4, 0], "size": [0.2, 0.8, 0.2], "color": "#888888"}]}]})";

// Reads the poses on the figure's renderer while the animator's parameters change, with a model
// library and without. SetUp has already run a start-up frame with no library, so the first test
// also needs one provided later to be picked up. Part numbers follow RUNNER's order: 0 body, 1
// right arm, 2 left arm, 3 right leg, 4 left leg.
class HumanPoseTest : public PlayerTest {
  protected:
    engine::MeshRenderer& shown() {
        return *player().main->GetComponentInChildren<engine::MeshRenderer>();
    }
    engine::Animator& animator() { return *player().animator; }

    // The swing of one part about the model's x axis, degrees (forward positive), 0 if unposed.
    float Swing(int part) {
        for (const engine::PartPose& pose : shown().poses) {
            if (pose.part != part) continue;
            // The axis carries the sign, since the angle is not negative: 20 degrees backward
            // comes out as axis -x times 20, so x is -20.
            const engine::Vector3 axisAngle =
                glm::axis(pose.rotation) * glm::degrees(glm::angle(pose.rotation));
            return axisAngle.x;
        }
        return 0.0f;
    }
    // The largest leg swing over a second of frames.
    float LargestLegSwing() {
        float largest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            // The absolute value lets a peak in either direction count.
            largest = std::max(largest, std::fabs(Swing(4)));
        }
        return largest;
    }

    engine::ModelLibrary library;
};

TEST_F(HumanPoseTest, LegsAndArmsSwingAgainstEachOtherAndGrowWithSpeed) {
    ASSERT_FALSE(library.Get(library.Add(engine::Model::FromJson(RUNNER, "runner.json"))).Empty());
    engine->Provide<engine::ModelLibrary>(&library);

    animator().SetFloat("Speed_f", 1.0f);
    Frames(7);
    const float legLeft = Swing(4);
    // A leg still at rest would let the comparisons below hold as 0 = 0.
    ASSERT_GT(std::fabs(legLeft), 1.0f);
    EXPECT_FLOAT_EQ(Swing(3), -legLeft) << "the legs go opposite ways";
    EXPECT_FLOAT_EQ(Swing(2), -0.8f * legLeft) << "each arm against its own leg";
    EXPECT_FLOAT_EQ(Swing(1), 0.8f * legLeft);
    EXPECT_EQ(Swing(0), 0.0f) << "the body is left alone";

    const float running = LargestLegSwing();
    animator().SetFloat("Speed_f", 0.5f);
    // The peak is sampled once a frame, so half the speed has to give half the swing only to
    // within a tenth of the full one.
    EXPECT_NEAR(LargestLegSwing(), running * 0.5f, running * 0.1f);

    animator().SetBool("Death_b", true);
    Frames(2);
    // Speed_f is still 0.5 here, so it is Death_b that ends the swing.
    EXPECT_EQ(Swing(4), 0.0f);
}

TEST_F(HumanPoseTest, WithoutAModelLibraryNothingIsPosed) {
    animator().SetFloat("Speed_f", 1.0f);
    Frames(10);
    EXPECT_TRUE(shown().poses.empty());
}

}  // namespace
