// The animator's parameters and their record, triggers that play states, and the states' clocks.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

using Kind = AnimatorCall::Kind;

class AnimatorTest : public enginetest::EngineTest {
  protected:
    // The object belongs to the world, so tests don't delete it. Its name, "figure", appears in
    // the log lines that some tests look for.
    Animator* MakeAnimator() {
        return world().CreateGameObject("figure")->AddComponent<Animator>();
    }
};

TEST_F(AnimatorTest, ParametersKeepTheirLastValueAndEveryCallIsRecorded) {
    Animator* animator = MakeAnimator();
    // Moves the clock off zero first, so the frame and time in the record can be told from
    // defaults: 3 frames at 60 a second are 0.05 s.
    Frames(3);
    animator->SetFloat("Speed_f", 0.5f);
    animator->SetBool("Death_b", true);
    // Sixty frames put exactly one second between the first and third recorded calls.
    Frames(60);
    animator->SetFloat("Speed_f", 1.0f);
    animator->SetInteger("Lane", -2);

    EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 1.0f);
    EXPECT_TRUE(animator->GetBool("Death_b"));
    EXPECT_EQ(animator->GetInteger("Lane"), -2);
    // Never set: the defaults, and nothing is created by asking.
    EXPECT_FLOAT_EQ(animator->GetFloat("IsMove"), 0.0f);
    EXPECT_FALSE(animator->GetBool("IsMove"));
    // Asked after the two reads above, to show that reading an unknown parameter doesn't add it.
    EXPECT_FALSE(animator->HasParameter("IsMove"));

    const auto& calls = animator->calls();
    // The four setters only; the reads leave no entry.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::SetFloat);
    EXPECT_EQ(calls[0].name, "Speed_f");
    EXPECT_FLOAT_EQ(calls[0].value, 0.5f);
    EXPECT_EQ(calls[0].frame, 3u);
    EXPECT_NEAR(calls[0].time, 3.0 / 60.0, 1e-9);
    EXPECT_EQ(calls[1].kind, Kind::SetBool);
    // The record holds each value as a float, so true is kept as 1.
    EXPECT_FLOAT_EQ(calls[1].value, 1.0f);
    EXPECT_NEAR(calls[2].time - calls[0].time, 1.0, 1e-9);
    EXPECT_EQ(animator->CountCalls(Kind::SetFloat, "Speed_f"), 2);
}

TEST_F(AnimatorTest, ATypeMismatchIsIgnoredWithOneWarning) {
    Animator* animator = MakeAnimator();
    // Declaring the parameter fixes its type as Bool, which makes both SetFloat calls below
    // mismatches.
    animator->AddParameter("IsEat", AnimatorParameterType::Bool);
    animator->SetFloat("IsEat", 1.0f);
    animator->SetFloat("IsEat", 2.0f);
    EXPECT_FALSE(animator->GetBool("IsEat"));
    EXPECT_FLOAT_EQ(animator->GetFloat("IsEat"), 0.0f);
    int warnings = 0;
    for (const LogLine& line : Debug::Lines())
        warnings += line.text.find("ANIMATOR: figure: 'IsEat'") == 0;
    // Two wrong calls but one line, so a mistake repeated every frame doesn't flood the log.
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, ATriggerNamedLikeAStatePlaysItAndIsUsedUp) {
    Animator* animator = MakeAnimator();
    animator->AddState("Idle", 1.0f, true);
    // Half a second long, not looping, and followed by Idle when its pass ends.
    animator->AddState("Reward", 0.5f, false, "Idle");
    animator->defaultState = "Idle";
    animator->SetEnabled(false);
    animator->SetEnabled(true);  // the default state is entered on enabling
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->SetTrigger("Reward");
    animator->SetTrigger("Sparkle");  // no such state: stays set
    // Triggers are acted on when a frame runs, not inside SetTrigger.
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Reward");
    // GetBool on a trigger tells whether it is still waiting; entering the state used this one up.
    EXPECT_FALSE(animator->GetBool("Reward"));
    EXPECT_TRUE(animator->GetBool("Sparkle"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f)
        << "a state's clock starts the frame after it is entered";

    // 0.5 s at 60 fps: 30 frames finish the pass, and the state hands over to Idle.
    Frames(15);
    EXPECT_EQ(animator->currentStateName(), "Reward");
    // 15 frames are 0.25 s, half of the state's 0.5 s.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->ResetTrigger("Sparkle");
    EXPECT_FALSE(animator->GetBool("Sparkle"));
}

TEST_F(AnimatorTest, ATriggerFiredEveryFrameDoesNotRestartItsState) {
    Animator* animator = MakeAnimator();
    animator->AddState("activate", 1.0f, true);
    animator->AddState("deactivate", 1.0f, true);
    // The first frame enters the state with its clock at 0 and the other 30 move it on by 0.5 s,
    // half of its one-second length. A restart on each trigger would hold the clock at 0.
    for (int i = 0; i < 31; ++i) {
        animator->SetTrigger("activate");
        Frames(1);
    }
    EXPECT_EQ(animator->currentStateName(), "activate");
    EXPECT_EQ(animator->stateEnterCount(), 1);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);

    animator->SetTrigger("deactivate");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "deactivate");
    // The repeated triggers were used up even though the state was already playing. One left
    // waiting could pull the animator back out of "deactivate".
    EXPECT_FALSE(animator->GetBool("activate"));
}

TEST_F(AnimatorTest, PlayEntersAtOnceAndTheClockFollowsSpeedAndLength) {
    Animator* animator = MakeAnimator();
    animator->AddState("NewScore", 2.0f, false);
    animator->AddState("Run", 0.5f, true);
    animator->Play("NewScore");
    // No frame has run since Play, so the state must have changed within the call.
    EXPECT_EQ(animator->currentStateName(), "NewScore");
    animator->speed = 2.0f;
    Frames(30);  // 0.5 s at double speed: half of 2 s
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
    // One more second at double speed is a whole further pass, which would bring the clock to 1.5
    // if it didn't stop at the end.
    Frames(60);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f)
        << "a pass that ends without a next state holds its last pose";

    // The speed belongs to the animator and not to the state; left at 2, the next 60 frames would
    // count four passes.
    animator->speed = 1.0f;
    animator->Play("Run");
    Frames(60);  // entered between frames, so all of the next 1 s counts: two passes of the loop
    // For a looping state the whole part counts finished passes, so the value goes on past 1 and
    // does not wrap to 0.
    EXPECT_NEAR(animator->normalizedTime(), 2.0f, 1e-3f);

    // Playing again from the start restarts the pass; an unknown state changes nothing.
    animator->Play("NewScore");
    animator->Play("Nope");
    EXPECT_EQ(animator->currentStateName(), "NewScore");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_TRUE(Debug::Contains("ANIMATOR: figure: 'Nope' is not a state"));
    // The call is recorded even though it was refused.
    EXPECT_EQ(animator->CountCalls(Kind::Play, "Nope"), 1);

    // A disabled animator's clock stands still.
    Frames(1);
    // Taken after one frame so that it isn't 0; otherwise a clock reset by disabling would look
    // the same as one standing still.
    const float before = animator->normalizedTime();
    animator->SetEnabled(false);
    Frames(10);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), before);
}

TEST_F(AnimatorTest, CopiesTakeTheControllerButNotTheRecord) {
    auto tmpl = GameObject::CreateTemplate("zombie");
    Animator* original = tmpl->AddComponent<Animator>();
    original->AddState("Idle");
    // Sets a parameter and also leaves an entry in the original's record, so the copy's empty
    // record below means something.
    original->SetBool("IsMove", true);
    Animator* copy = Instantiate(*tmpl)->GetComponent<Animator>();
    EXPECT_TRUE(copy->GetBool("IsMove"));
    EXPECT_TRUE(copy->HasState("Idle"));
    EXPECT_TRUE(copy->calls().empty());
    copy->SetBool("IsMove", false);
    // The copy has parameters of its own: changing them leaves the template as it was.
    EXPECT_TRUE(original->GetBool("IsMove"));
}

TEST_F(AnimatorTest, TheRecordKeepsTheNewestCalls) {
    Animator* animator = MakeAnimator();
    // Ten calls more than the record holds. Values 0 to 9 are pushed out, so the oldest left is 10
    // and the newest is the maximum plus 9.
    for (size_t i = 0; i < Animator::MAX_RECORDED_CALLS + 10; ++i)
        animator->SetInteger("n", static_cast<int>(i));
    EXPECT_EQ(animator->calls().size(), Animator::MAX_RECORDED_CALLS);
    EXPECT_FLOAT_EQ(animator->calls().back().value,
                    static_cast<float>(Animator::MAX_RECORDED_CALLS + 9));
    EXPECT_FLOAT_EQ(animator->calls().front().value, 10.0f);
    // Reads every place by index, since the order must hold across the point where the storage
    // wraps and not just at the two ends.
    for (size_t i = 0; i < animator->calls().size(); ++i)
        ASSERT_FLOAT_EQ(animator->calls()[i].value, static_cast<float>(10 + i)) << i;

    // A record cleared after it wrapped round starts again from its oldest place.
    animator->ClearCalls();
    animator->SetFloat("a", 1.0f);
    animator->SetBool("b", true);
    ASSERT_EQ(animator->calls().size(), 2u);
    EXPECT_EQ(animator->calls().front().name, "a");
    EXPECT_EQ(animator->calls().back().name, "b");
    EXPECT_EQ(animator->CountCalls(Kind::SetFloat, "a"), 1);
    // Counting looks only at what the record holds now, so the cleared calls no longer count.
    EXPECT_EQ(animator->CountCalls(Kind::SetInteger, "n"), 0);
}

}  // namespace
}  // namespace engine
