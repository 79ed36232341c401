// The bot's steering against a street laid out by hand: it taps its way round what kills, keeps
// to the road and runs into a parked vehicle it can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/BotPlanner.h"

namespace {

using app::BotPlanner;
using app::Drift;
using app::DriftPredictor;
using app::DriftRules;
using app::StreetThing;
using app::StreetView;
using Kind = StreetThing::Kind;

StreetThing Thing(Kind kind, float lateral, float forward, float half = 1.5f) {
    StreetThing t;
    t.kind = kind;
    t.lateral = lateral;
    t.forward = forward;
    t.halfLateral = half;
    t.halfForward = half;
    return t;
}

struct Result {
    bool touchedDanger = false;
    bool leftRoad = false;
    bool boarded = false;
    int taps = 0;
};

// Plays `seconds` at `fps` with the planner deciding every frame, the runner moving by the
// drift's rules and the things by their velocities.
Result Play(StreetView view, float seconds, float fps) {
    const DriftRules rules;
    BotPlanner planner(rules);
    Result r;
    const float dt = 1.0f / fps;
    float sinceTap = 1.0f;
    const std::vector<StreetThing> start = view.things;
    for (float t = 0.0f; t < seconds; t += dt) {
        for (size_t i = 0; i < start.size(); ++i) {
            view.things[i].lateral = start[i].lateral + start[i].vLateral * t;
            view.things[i].forward = start[i].forward + start[i].vForward * t;
        }
        view.firstDt = dt;
        view.sinceTap = sinceTap;
        const bool tap = planner.TapNow(view, t);
        r.taps += tap ? 1 : 0;
        sinceTap = tap ? dt : sinceTap + dt;
        DriftPredictor::Step(rules, view.drift, dt, tap);
        const Drift& d = view.drift;
        if (d.lateral - view.halfLateral < view.roadLow ||
            d.lateral + view.halfLateral > view.roadHigh) {
            r.leftRoad = true;
        }
        for (const StreetThing& s : view.things) {
            const bool touch =
                std::fabs(d.lateral - s.lateral) < view.halfLateral + s.halfLateral &&
                std::fabs(d.forward - s.forward) < view.halfForward + s.halfForward;
            if (!touch) continue;
            if (s.kind == Kind::VEHICLE) {
                r.boarded = true;
                return r;
            }
            r.touchedDanger = true;
        }
    }
    return r;
}

// A runner at full pace in the middle of a down street, drifting on one diagonal.
StreetView FullPace() {
    StreetView v;
    v.drift.speed = 20.0f;
    v.drift.factor = 20.0f;
    v.drift.swing = 0.0f;
    v.roadLow = -12.0f;
    v.roadHigh = 12.0f;
    v.centre = 0.0f;
    return v;
}

TEST(BotPlannerTest, KeepsToTheRoadWithNothingOnIt) {
    for (const float fps : {60.0f, 30.0f, 24.0f}) {
        SCOPED_TRACE(fps);
        const Result r = Play(FullPace(), 10.0f, fps);
        EXPECT_FALSE(r.leftRoad);
        EXPECT_GT(r.taps, 3);  // a runner left alone runs off the road within a second
    }
}

TEST(BotPlannerTest, PassesWhatKillsOnFoot) {
    struct Case {
        const char* name;
        std::vector<StreetThing> things;
    };
    StreetThing runningZombie = Thing(Kind::ZOMBIE, -10.0f, 40.0f, 0.5f);
    runningZombie.vLateral = 6.0f;  // crossing the road towards the runner's path
    const Case cases[] = {
        {"a wreck in the middle", {Thing(Kind::WRECK, 0.0f, 30.0f, 2.5f)}},
        {"a zombie in the middle", {Thing(Kind::ZOMBIE, 0.0f, 25.0f, 0.5f)}},
        {"wrecks left and right of the middle",
         {Thing(Kind::WRECK, -7.0f, 25.0f, 2.5f), Thing(Kind::WRECK, 6.0f, 45.0f, 2.5f)}},
        {"a zombie running across", {runningZombie}},
        {"a house in from the edge", {Thing(Kind::HOUSE, 9.0f, 30.0f, 4.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreetView v = FullPace();
        v.things = c.things;
        const Result r = Play(v, 4.0f, 60.0f);
        EXPECT_FALSE(r.touchedDanger);
        EXPECT_FALSE(r.leftRoad);
    }
}

TEST(BotPlannerTest, RunsIntoAParkedVehicleItCanReach) {
    StreetView v = FullPace();
    v.things = {Thing(Kind::VEHICLE, -7.0f, 35.0f, 1.5f)};
    EXPECT_TRUE(Play(v, 4.0f, 60.0f).boarded);
}

TEST(BotPlannerTest, DrivesThroughWhatItsVehicleRamsButNotIntoHouses) {
    StreetView v = FullPace();
    v.drift.driving = true;
    v.drift.swing = 10.0f;
    StreetThing smashed = Thing(Kind::WRECK, 0.0f, 30.0f, 2.5f);
    smashed.smashed = true;
    v.things = {smashed, Thing(Kind::ZOMBIE, 0.0f, 45.0f, 0.5f)};
    BotPlanner planner;
    const BotPlanner::Outcome straight = planner.PlayOut(v, {0.0f, BotPlanner::HORIZON});
    EXPECT_FALSE(straight.dies);
    EXPECT_LT(straight.cost, 50.0f);

    v.things = {Thing(Kind::HOUSE, 0.0f, 30.0f, 2.5f)};
    EXPECT_TRUE(planner.PlayOut(v, {0.0f, BotPlanner::HORIZON}).dies);
    const Result r = Play(v, 3.0f, 60.0f);
    EXPECT_FALSE(r.touchedDanger);
}

}  // namespace
