// Multicast events under changes during a raise, and the seeded random generator's ranges.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Random.h"

using namespace engine;

// Covers what a raise does when its handlers change the list, how a Subscription ties a handler to
// its own lifetime, and the bounds and repeatability of the random generator. Handlers write to
// locals captured by reference, which the tests then compare. The generator's state is static, so
// each random test seeds it first.
TEST(EventTest, HandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<int> e;
    std::vector<std::string> calls;
    HandlerId second = 0;
    // The lambda captures second by reference, because the id is assigned only after this handler
    // has been added.
    e.Add([&](int) {
        calls.push_back("first");
        e.Remove(second);
    });
    second = e.Add([&](int) { calls.push_back("second"); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
    Event<> e;
    int late = 0;
    bool added = false;
    e.Add([&] {
        // The flag limits this to one added handler, however many raises follow.
        if (!added) {
            added = true;
            e.Add([&] { ++late; });
        }
    });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, ARaiseWithNoHandlersDoesNothingAndHandlersSeeTheArguments) {
    Event<int, int> e;
    e.Raise(1, 2);
    EXPECT_FALSE(e.HasHandlers());
    int sum = 0;
    // Weighting the first argument by ten exposes a swap: 4 and 2 give 42, the reverse would give
    // 24.
    e.Add([&](int a, int b) { sum = a * 10 + b; });
    e.Raise(4, 2);
    EXPECT_EQ(sum, 42);
}

TEST(EventTest, ASubscriptionRemovesItsHandlerWhenResetMovedOverOrDestroyed) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription kept = e.Subscribe([&] { calls.push_back("kept"); });
    {
        Subscription scoped = e.Subscribe([&] { calls.push_back("scoped"); });
        e.Raise();
    }
    Subscription reset = e.Subscribe([&] { calls.push_back("reset"); });
    reset.Reset();
    EXPECT_FALSE(reset.active());
    Subscription moved = e.Subscribe([&] { calls.push_back("moved"); });
    Subscription target = e.Subscribe([&] { calls.push_back("replaced"); });
    // The assignment drops the handler that target held, "replaced", and takes over "moved", so
    // two handlers remain with "kept".
    target = std::move(moved);
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "scoped", "kept", "moved"}));
    EXPECT_EQ(e.Count(), 2u);
    target = Subscription();
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, ACopiedSubscriptionIsEmptyAndAResetDuringARaiseStopsTheHandler) {
    Event<> e;
    int late = 0;
    // Declared ahead of first so that its handler can capture it; it is filled in before the
    // raise.
    Subscription second;
    Subscription first = e.Subscribe([&] { second.Reset(); });
    second = e.Subscribe([&] { ++late; });
    const Subscription copy = second;  // a copied component subscribes for itself
    EXPECT_FALSE(copy.active());
    e.Raise();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, ASubscriptionThatOutlivesAResetOfItsEventLeavesNewerHandlersAlone) {
    Event<> e;
    Subscription old = e.Subscribe([] {});
    // The old subscription now refers to handlers that are gone. If ids start over in the new
    // event, its id could equal the fresh one, and Reset must still not remove that handler.
    e = Event<>();
    int calls = 0;
    const HandlerId fresh = e.Add([&] { ++calls; });
    old.Reset();
    e.Raise();
    EXPECT_EQ(calls, 1);
    e.Remove(fresh);
}

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndFloatRangeIncludesBothEnds) {
    Random::InitState(7);
    std::set<int> seen;
    // With 100 possible values, 20000 draws give about 200 of each, so a missing value points to
    // the range and not to chance.
    for (int i = 0; i < 20000; ++i) seen.insert(Random::Range(200, 300));
    EXPECT_EQ(*seen.begin(), 200);
    EXPECT_EQ(*seen.rbegin(), 299);
    EXPECT_EQ(seen.size(), 100u);
    // Equal bounds leave nothing below the upper one, and the call returns the bound itself.
    EXPECT_EQ(Random::Range(5, 5), 5);

    // Both start at the opposite end so that draws pull them outwards. Of 200000 draws about 20
    // should fall within 1e-4 of each end.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    const float r = Random::Range(3.0f, -3.0f);  // ends in either order
    EXPECT_GE(r, -3.0f);
    EXPECT_LE(r, 3.0f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
}
