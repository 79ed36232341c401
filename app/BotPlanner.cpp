// The bot's choice of when to tap, by playing out ways to steer against the street it sees.
#include "app/BotPlanner.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using Kind = StreetThing::Kind;

// Costs, in one scale: a death outweighs everything, the loss of a vehicle much of it, a
// boarding is worth a detour, and the rest keeps the runner central, clear of danger and calm.
constexpr float DEATH = 1000.0f;
constexpr float VEHICLE_LOST = 150.0f;
constexpr float BOARDING = 250.0f;
constexpr float TAP = 0.05f;
constexpr float OFF_CENTRE = 1.0f;  // a second at the road's edge
constexpr float CLOSE = 25.0f;      // a second in touch with a danger
constexpr float CLEARANCE = 1.5f;   // units of room wanted around a danger
constexpr float SAME_PLAN = 1.0f;   // a steady choice over flip-flopping ones
// The steering rule the play-outs follow: no swing is reversed for less than this much of a
// miss, nor sooner than this after the last tap.
constexpr float DEADBAND = 0.3f;
constexpr float TAP_GAP = 0.1f;
// Where on the road the plans aim, as shares of its width.
constexpr int TARGETS = 9;
constexpr float RELEASES[] = {0.5f, 1.1f, BotPlanner::HORIZON + 1.0f};

bool Kills(const StreetThing& t, bool driving) {
    switch (t.kind) {
        case Kind::HOUSE:
            return true;
        case Kind::WRECK:
        case Kind::ZOMBIE:
            return !driving;
        case Kind::VEHICLE:
            break;
    }
    return false;
}

// Whether to tap now to bring the drift to rest over `target`: the swing can only be pushed one
// way or the other, so reverse it once the push under way would carry the runner past.
bool SteerTap(const Drift& d, float target, float sinceTap) {
    if (sinceTap < TAP_GAP) return false;
    const float u = d.LateralVelocity();
    const float a = std::max(d.LateralAcceleration(), 2.0f);
    const float push = d.rising ? d.RisingPush() : -d.RisingPush();
    const float miss = d.lateral - target + u * std::fabs(u) / (2.0f * a);
    if (std::fabs(miss) < DEADBAND) return false;
    const float wanted = miss > 0.0f ? -1.0f : 1.0f;
    return wanted != push;
}

}  // namespace

BotPlanner::Outcome BotPlanner::PlayOut(const StreetView& view, const Plan& plan) const {
    Outcome out;
    Drift d = view.drift;
    const float halfRoad = std::max((view.roadHigh - view.roadLow) * 0.5f, 1.0f);
    auto overRoad = [&](float lateral) {
        return std::max(view.roadLow - (lateral - view.halfLateral),
                        lateral + view.halfLateral - view.roadHigh);
    };
    // A runner already past the road's edge (a corner's road reads wrong) is not dead for it.
    const float allowedOver = std::max(0.0f, overRoad(d.lateral + view.offsetLateral)) + 0.05f;

    // Zombies that wake during the play-out: when, and which way they run.
    constexpr size_t MAX_WAKING = 64;
    float wokeAt[MAX_WAKING];
    float runL[MAX_WAKING];
    float runF[MAX_WAKING];
    const size_t n = view.things.size();
    for (size_t i = 0; i < std::min(n, MAX_WAKING); ++i) wokeAt[i] = -1.0f;

    float t = 0.0f;
    float sinceTap = view.sinceTap;
    float dt = view.firstDt;
    bool first = true;
    bool vehicleLost = false;
    while (t < HORIZON) {
        const float target = t < plan.release ? plan.target : view.centre;
        const bool tap = SteerTap(d, target, sinceTap);
        if (first) out.tapsFirst = tap;
        first = false;
        if (tap) {
            out.cost += TAP;
            sinceTap = 0.0f;
        }
        DriftPredictor::Step(_rules, d, dt, tap);
        t += dt;
        sinceTap += dt;
        const float rl = d.lateral + view.offsetLateral;
        const float rf = d.forward + view.offsetForward;
        const float dead = DEATH + DEATH * (1.0f - t / HORIZON);
        if (overRoad(rl) > allowedOver) {
            out.cost += dead;
            out.dies = true;
            return out;
        }
        const float off = (rl - view.centre) / halfRoad;
        out.cost += OFF_CENTRE * off * off * dt;

        for (size_t i = 0; i < n; ++i) {
            const StreetThing& s = view.things[i];
            float tl = s.lateral + s.vLateral * t;
            float tf = s.forward + s.vForward * t;
            if (s.idle && !d.driving && i < MAX_WAKING) {
                tl = s.lateral;
                tf = s.forward;
                if (wokeAt[i] < 0.0f) {
                    const float dl = rl - s.lateral;
                    const float df = rf - s.forward;
                    const float reach =
                        view.wakeRange + std::min(view.halfLateral, view.halfForward);
                    if (dl * dl + df * df < reach * reach && t > dt) {
                        const float len = std::max(std::sqrt(dl * dl + df * df), 1e-3f);
                        wokeAt[i] = t;
                        runL[i] = dl / len * view.zombieSpeed;
                        runF[i] = df / len * view.zombieSpeed;
                    }
                } else {
                    tl += runL[i] * (t - wokeAt[i]);
                    tf += runF[i] * (t - wokeAt[i]);
                }
            }
            const float gap = std::max(std::fabs(rl - tl) - (view.halfLateral + s.halfLateral),
                                       std::fabs(rf - tf) - (view.halfForward + s.halfForward));
            if (gap < 0.0f) {
                if (s.kind == Kind::VEHICLE) {
                    if (d.driving) continue;
                    out.cost -= BOARDING;
                    out.boards = true;
                    return out;
                }
                if (s.kind == Kind::WRECK && d.driving) {
                    if (!s.smashed && !vehicleLost) {
                        out.cost += VEHICLE_LOST;
                        vehicleLost = true;
                    }
                    continue;
                }
                if (Kills(s, d.driving)) {
                    out.cost += dead;
                    out.dies = true;
                    return out;
                }
            } else if (gap < CLEARANCE && Kills(s, d.driving)) {
                out.cost += CLOSE * (CLEARANCE - gap) / CLEARANCE * dt;
            }
        }
        dt = STEP;
    }
    return out;
}

bool BotPlanner::TapNow(const StreetView& view) {
    _plans.clear();
    const float low = view.roadLow + view.halfLateral + 1.0f;
    const float high = view.roadHigh - view.halfLateral - 1.0f;
    for (int i = 0; i < TARGETS; ++i) {
        const float target = low + (high - low) * static_cast<float>(i) / (TARGETS - 1);
        for (const float release : RELEASES) _plans.push_back({target, release});
    }
    // Straight for each parked vehicle in reach, and for wherever the runner is now.
    if (!view.drift.driving) {
        for (const StreetThing& s : view.things) {
            if (s.kind != StreetThing::Kind::VEHICLE) continue;
            if (s.forward < view.drift.forward) continue;
            _plans.push_back({s.lateral - view.offsetLateral, HORIZON + 1.0f});
        }
    }
    _plans.push_back({view.drift.lateral, HORIZON + 1.0f});

    float best = 0.0f;
    bool tap = false;
    bool found = false;
    float bestTarget = 0.0f;
    bool doomed = false;
    for (const Plan& plan : _plans) {
        const Outcome o = PlayOut(view, plan);
        float cost = o.cost;
        if (_haveLast && std::fabs(plan.target - _lastTarget) < 0.5f) cost -= SAME_PLAN;
        if (!found || cost < best) {
            found = true;
            best = cost;
            tap = o.tapsFirst;
            bestTarget = plan.target;
            doomed = o.dies;
        }
    }
    _lastTarget = bestTarget;
    _haveLast = true;
    _lastCost = best;
    _lastDoomed = doomed;
    return tap;
}

}  // namespace app
