// Program statics put themselves back as a fresh program has them, without a list to keep.
#include <gtest/gtest.h>

#include <string>

#include "engine/Event.h"
#include "engine/ProgramStatic.h"

using namespace engine;

namespace {

// These statics live as long as the program, so whatever a test writes to them stays until
// ResetProgramStatics runs. They cover a given start value, no start value, and a start built by a
// callable.
struct Counter {
    static inline ProgramStatic<int> count{3};
    static inline ProgramStatic<Counter*> instance;
    static inline ProgramStatic<bool> flag;
    static inline ProgramStatic<std::string> name;
    static inline ProgramStatic<Event<int>> changed;
    // The start is a maker, not a value: a reset calls it again, so the event comes back with its
    // one handler instead of empty.
    static inline ProgramStatic<Event<>> withOneHandler{[] {
        Event<> e;
        e.Add([] {});
        return e;
    }};
};

TEST(ProgramStaticTest, ResetPutsEveryDeclaredStaticBackToItsStart) {
    Counter counter;
    EXPECT_EQ(Counter::count, 3);
    Counter::count += 4;
    Counter::count++;
    Counter::instance = &counter;
    Counter::flag = true;
    Counter::name = "changed";
    Counter::changed.Add([](int) {});
    // This makes two handlers, so a count of 1 after the reset shows the added one gone.
    Counter::withOneHandler.Add([] {});
    EXPECT_EQ(Counter::count, 8);
    EXPECT_EQ(Counter::instance, &counter);

    ResetProgramStatics();
    EXPECT_EQ(Counter::count, 3);
    EXPECT_EQ(Counter::instance, nullptr);
    EXPECT_FALSE(Counter::flag);
    EXPECT_TRUE(Counter::name.empty());
    EXPECT_FALSE(Counter::changed.HasHandlers());
    EXPECT_EQ(Counter::withOneHandler.Count(), 1u) << "made again by its maker";
}

}  // namespace
