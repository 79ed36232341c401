// Routines and scheduled calls: when each wait resumes, and what stops them.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using enginetest::Journal;

namespace {

// Writes the frame phase in which each step of its routines runs.
class Runner : public ComponentOf<Runner> {
  public:
    // Holds the last callback that ran, not the engine's own phase. A routine resumed between
    // callbacks therefore notes the one before it: a wait served after Update reads "update".
    std::string phase;
    void FixedUpdate() override { phase = "fixed"; }
    void Update() override { phase = "update"; }
    void LateUpdate() override { phase = "late"; }
    void OnGUI() override { phase = "gui"; }

    // An entry reads like "next@2:update": the step's name, the frame number, then the last
    // callback.
    void Note(const std::string& what) {
        Journal().push_back(what + "@" + std::to_string(Time::frameCount()) + ":" + phase);
    }
    Routine WaitNextFrame() {
        Note("begin");
        co_await NextFrame{};
        Note("next");
        co_await NextFrame{};
        Note("next2");
    }
    Routine WaitEndOfFrame() {
        co_await EndOfFrame{};
        Note("eof");
    }
    Routine WaitFixed() {
        co_await NextFixedStep{};
        Note("fixedstep");
    }
    Routine WaitSeconds(float s) {
        co_await Seconds{s};
        Note("seconds");
    }
    // Counts before it waits, so the count is 1 as soon as the routine starts and n + 1 after n
    // more frames.
    Routine Forever(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame{};
        }
    }
    // The second increment is reached only if the stop had no effect, so the counter tells the two
    // outcomes apart as 1 or 2.
    Routine StopsItself(int* after) {
        StopAllRoutines();
        ++*after;  // a routine runs on until its next wait
        co_await NextFrame{};
        ++*after;
    }
};

// Every test begins after frame 1, so the first frame a test runs is frame 2 and Frames(n) ends on
// frame n + 1.
class RoutineTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        object = world().CreateGameObject("runner");
        runner = object->AddComponent<Runner>();
        Frames(1);  // frame 1: Start, phases set
    }
    GameObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndNextFrameResumesAfterUpdate) {
    // No callback writes this value, so finding it in the journal proves that the first step ran
    // inside StartRoutine.
    runner->phase = "outside";
    runner->StartRoutine(runner->WaitNextFrame());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"begin@1:outside"}));
    Frames(2);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"begin@1:outside", "next@2:update", "next2@3:update"}));
    // The routine ran off its end after "next2", and a finished routine no longer counts as
    // running.
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
    runner->StartRoutine(runner->WaitEndOfFrame());
    runner->StartRoutine(runner->WaitFixed());
    // Frame 1 left 1/60 s over, less than a 0.02 s step. Frame 2 brings that to 2/60 s, so the
    // first physics step runs there and the fixed wait resumes in it.
    Frames(2);
    // The end-of-frame wait finishes in the frame it began (after the GUI passes); the fixed
    // step wait at the next physics step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"fixedstep@2:fixed", "eof@2:gui"}));
}

TEST_F(RoutineTest, EndOfFrameStartedDuringTheFrameResumesTheSameFrame) {
    // Starts the wait from inside a frame, where the test above starts it between frames.
    // Frames(3) covers frames 2 to 4, so a wait served one frame late would show as "eof@4".
    struct Starter : ComponentOf<Starter> {
        Runner* r = nullptr;
        void Update() override {
            if (Time::frameCount() == 3) r->StartRoutine(r->WaitEndOfFrame());
        }
    };
    world().CreateGameObject("s")->AddComponent<Starter>()->r = runner;
    Frames(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"eof@3:gui"}));
}

// A routine that steps once a physics step, as a countdown does, must not take two steps in the
// step it was started in: neither from FixedUpdate nor from the physics (a trigger callback).
TEST_F(RoutineTest, AFixedStepWaitBegunInsideAStepResumesAtTheNextStep) {
    // Notes a tick before each wait, so the first falls where the routine is started and the other
    // two show when the waits resumed.
    struct Ticks : ComponentOf<Ticks> {
        Runner* r = nullptr;
        Routine Three() {
            for (int i = 0; i < 3; ++i) {
                r->Note("tick");
                co_await NextFixedStep{};
            }
        }
    };
    // Starts the routine in frame 3, in the phase it is told.
    struct Starter : ComponentOf<Starter>, EngineSystem {
        Ticks* ticks = nullptr;
        std::string where;
        // Each hook passes its own name, and only the one that matches `where` starts the routine,
        // in frame 3 alone. With one physics step a frame, that is a single start.
        void Go(const char* phase) {
            if (where == phase && Time::frameCount() == 3) ticks->StartRoutine(ticks->Three());
        }
        void FixedUpdate() override { Go("FixedUpdate"); }
        // Called as an engine system and not as a component, which stands in for code run by the
        // physics. FixedUpdate has already run in that step, hence the "fixed" phase in the
        // journal.
        void FixedStep(float) override { Go("physics"); }
        void Update() override { Go("Update"); }
    };
    struct Case {
        const char* where;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"FixedUpdate", {"tick@3:fixed", "tick@4:fixed", "tick@5:fixed"}},
        {"physics", {"tick@3:fixed", "tick@4:fixed", "tick@5:fixed"}},
        {"Update", {"tick@3:update", "tick@4:fixed", "tick@5:fixed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case needs a fresh engine, since the expected journals count frames from the start.
        // The old one is reset first so that two engines never exist at once.
        engine.reset();
        engine = std::make_unique<Engine>();
        Journal().clear();
        // Created ahead of the starter: the expected phases need the runner's callbacks to have
        // set `phase` before the starter's callback of the same kind starts the routine.
        runner = world().CreateGameObject("runner")->AddComponent<Runner>();
        auto* starter = world().CreateGameObject("starter")->AddComponent<Starter>();
        starter->ticks = runner->gameObject()->AddComponent<Ticks>();
        starter->ticks->r = runner;
        starter->where = c.where;
        engine->AddSystem(starter);
        // One physics step a frame: frame n runs step n.
        Frames(6, Engine::DEFAULT_FIXED_STEP);
        EXPECT_EQ(Journal(), c.journal);
        // The engine was handed a plain pointer to a component of its own world, so it is taken
        // out before the next pass resets the engine.
        engine->RemoveSystem(starter);
    }
}

TEST_F(RoutineTest, SecondsWaitGameTimeAndResumeInALaterFrame) {
    runner->StartRoutine(runner->WaitSeconds(0.5f));
    runner->StartRoutine(runner->WaitSeconds(0.0f));
    Frames(1);
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Journal()[0], "seconds@2:update") << "a zero wait still waits for the next frame";
    Frames(28);  // game time 29/60 s after the start
    EXPECT_EQ(Journal().size(), 1u);
    Frames(1);  // 30/60 s: due
    ASSERT_EQ(Journal().size(), 2u);
    // Thirty frames after frame 1 is frame 31, the first at which 30/60 s have passed.
    EXPECT_EQ(Journal()[1], "seconds@31:update");
}

TEST_F(RoutineTest, StopAllEndsRoutinesButLeavesScheduledCalls) {
    int ticks = 0;
    int calls = 0;
    runner->StartRoutine(runner->Forever(&ticks));
    runner->Invoke("Later", 0.1f, [&] { ++calls; });
    // One step at the start and one in each of two frames make 3 ticks. The scheduled call is due
    // after 6/60 s and is still pending.
    Frames(2);
    EXPECT_EQ(ticks, 3);
    runner->StopAllRoutines();
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
    EXPECT_TRUE(runner->IsInvoking("Later"));
    Frames(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(runner->IsInvoking("Later"));
}

TEST_F(RoutineTest, StopAllExceptKeepsTheNamedRoutines) {
    int kept = 0, stopped = 0;
    RoutineHandle keep = runner->StartRoutine(runner->Forever(&kept));
    runner->StartRoutine(runner->Forever(&stopped));
    // An empty handle in the list is allowed and keeps nothing alive.
    runner->StopAllRoutinesExcept({keep, RoutineHandle{}});
    Frames(2);
    EXPECT_EQ(kept, 3);
    // The stopped routine had already taken its first step inside StartRoutine, so it reads 1 and
    // not 0.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(runner->RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsToItsNextWaitAndNoFurther) {
    int after = 0;
    runner->StartRoutine(runner->StopsItself(&after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopOneLeavesTheOthers) {
    int a = 0, b = 0;
    RoutineHandle ha = runner->StartRoutine(runner->Forever(&a));
    runner->StartRoutine(runner->Forever(&b));
    runner->StopRoutine(ha);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesButDisablingDoesNot) {
    int ticks = 0;
    runner->StartRoutine(runner->Forever(&ticks));
    runner->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(ticks, 2) << "a disabled component's routines go on";
    object->SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 2);
    // Activating the object again does not bring back what deactivation ended; routines must be
    // started anew.
    object->SetActive(true);
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);

    // The component has been disabled since the first part of the test, and activating the object
    // did not change that.
    runner->SetEnabled(true);
    runner->StartRoutine(runner->Forever(&ticks));
    EXPECT_EQ(ticks, 3);
    Destroy(object);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    // Asks the world and not the runner, because the runner has been destroyed by now.
    EXPECT_EQ(world().routines().AliveCount(), 0u);
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotStart) {
    object->SetActive(false);
    int ticks = 0;
    // Calling Forever only makes the routine; its body waits for StartRoutine. A refused start
    // therefore leaves the counter at 0 and gives back an invalid handle.
    EXPECT_FALSE(runner->StartRoutine(runner->Forever(&ticks)).valid());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(Debug::Contains("ROUTINE: not started"));
}

TEST_F(RoutineTest, ScheduledCallsRunWhenDueAndDestroyingTheComponentCancelsThem) {
    std::vector<int> order;
    // Scheduled in the opposite order to the due times, so that the result shows calls run by time
    // and not by when they were added.
    runner->Invoke("Second", 0.2f, [&] { order.push_back(2); });
    runner->Invoke("First", 0.1f, [&] { order.push_back(1); });
    runner->Invoke("Cancelled", 0.1f, [&] { order.push_back(99); });
    runner->CancelInvoke("Cancelled");
    Frames(5);  // 5/60 s < 0.1 s
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Twelve frames in all, 12/60 s, which is exactly when the 0.2 s call falls due.
    Frames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    runner->Invoke("Never", 0.1f, [&] { order.push_back(3); });
    // Destroys the component alone; its object lives on, so the pending call has to be dropped
    // with the component.
    Destroy(runner);
    Frames(20);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, AScheduledCallCanScheduleItselfAgain) {
    int runs = 0;
    // A std::function captured by reference, because the lambda has to name itself. `again` and
    // `runs` must therefore outlive the last scheduled call.
    std::function<void()> again = [&] {
        if (++runs < 3) runner->Invoke("Again", 0.1f, again);
    };
    runner->Invoke("Again", 0.1f, again);
    // A second has room for far more than three calls of 0.1 s, so the count of 3 comes from the
    // lambda's own limit.
    Frames(60);
    EXPECT_EQ(runs, 3);
}

TEST_F(RoutineTest, TenThousandWaitingRoutinesAllResume) {
    int ticks = 0;
    for (int i = 0; i < 10000; ++i) runner->StartRoutine(runner->Forever(&ticks));
    Frames(1);
    // 10000 first steps at the start, then 10000 resumed in the one frame.
    EXPECT_EQ(ticks, 20000);
    runner->StopAllRoutines();
    EXPECT_EQ(world().routines().AliveCount(), 0u);
}

TEST_F(RoutineTest, FrameRunsItsPhasesInOrder) {
    std::vector<std::string> phases;
    // The order reported here explains the journals above: "waits" follows "update", so NextFrame
    // and Seconds resume with that phase noted, and "end_of_frame" follows "gui".
    engine->phaseProbe = [&](std::string_view p) { phases.emplace_back(p); };
    engine->Frame(0.03);  // with the 1/60 s left over from set-up: two fixed steps
    EXPECT_EQ(phases,
              (std::vector<std::string>{"input", "start", "fixed", "fixed", "update", "waits",
                                        "late", "render", "gui", "end_of_frame", "cleanup"}));
}

TEST_F(RoutineTest, DeltaTimeReadsTheFixedStepDuringFixedSteps) {
    // Asks the same Time::deltaTime() from both callbacks, since its answer depends on which kind
    // of step is running.
    struct Probe : ComponentOf<Probe> {
        float fixedDt = 0, frameDt = 0;
        void FixedUpdate() override { fixedDt = Time::deltaTime(); }
        void Update() override { frameDt = Time::deltaTime(); }
    };
    auto* p = world().CreateGameObject("p")->AddComponent<Probe>();
    // Long enough for a physics step to run; without one `fixedDt` would stay 0.
    Frames(3);
    EXPECT_FLOAT_EQ(p->fixedDt, 0.02f);
    EXPECT_FLOAT_EQ(p->frameDt, 1.0f / 60.0f);
}

}  // namespace
