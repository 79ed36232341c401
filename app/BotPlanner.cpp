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
constexpr int TARGETS = 7;
constexpr float RELEASES[] = {0.7f, BotPlanner::HORIZON + 1.0f};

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

BotPlanner::Outcome BotPlanner::PlayOut(const StreetView& view, const Plan& plan) {
    Prepare(view);
    return PlayOutPrepared(view, plan);
}

void BotPlanner::Prepare(const StreetView& view) {
    _standing.clear();
    _moving.clear();
    _maxHalfForward = 0.0f;
    for (const StreetThing& s : view.things) {
        if (s.kind == Kind::ZOMBIE) {
            _moving.push_back(&s);
        } else {
            _standing.push_back(&s);
            _maxHalfForward = std::max(_maxHalfForward, s.halfForward);
        }
    }
    // By their far edge: once the runner is past one, it is past all before it.
    std::sort(_standing.begin(), _standing.end(), [](const StreetThing* a, const StreetThing* b) {
        return a->forward + a->halfForward < b->forward + b->halfForward;
    });
    _waking.assign(_moving.size(), Waking{});
}

BotPlanner::Outcome BotPlanner::PlayOutPrepared(const StreetView& view, const Plan& plan) {
    Outcome out;
    Drift d = view.drift;
    const float halfRoad = std::max((view.roadHigh - view.roadLow) * 0.5f, 1.0f);
    auto overRoad = [&](float lateral) {
        return std::max(view.roadLow - (lateral - view.halfLateral),
                        lateral + view.halfLateral - view.roadHigh);
    };
    // A runner already past the road's edge (a corner's road reads wrong) is not dead for it.
    const float allowedOver = std::max(0.0f, overRoad(d.lateral + view.offsetLateral)) + 0.05f;
    for (Waking& w : _waking) w = Waking{};
    const float reach = view.wakeRange + std::min(view.halfLateral, view.halfForward);

    float t = 0.0f;
    float sinceTap = view.sinceTap;
    float dt = view.firstDt;
    bool first = true;
    bool vehicleLost = false;
    size_t passed = 0;  // standing things wholly behind the runner
    float rl = d.lateral + view.offsetLateral;
    float rf = d.forward + view.offsetForward;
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
        // The box swept over the step, so that a thin kerb or a zombie is not stepped over.
        const float nl = d.lateral + view.offsetLateral;
        const float nf = d.forward + view.offsetForward;
        const float cl = (rl + nl) * 0.5f;
        const float cf = (rf + nf) * 0.5f;
        const float hl = view.halfLateral + std::fabs(nl - rl) * 0.5f;
        const float hf = view.halfForward + std::fabs(nf - rf) * 0.5f;
        rl = nl;
        rf = nf;
        const float dead = DEATH + DEATH * (1.0f - t / HORIZON);
        if (overRoad(rl) > allowedOver) {
            out.cost += dead;
            out.dies = true;
            return out;
        }
        const float off = (rl - view.centre) / halfRoad;
        out.cost += OFF_CENTRE * off * off * dt;

        // What the box meets: true when the play-out ends there.
        auto meet = [&](const StreetThing& s, float tl, float tf) {
            const float gap = std::max(std::fabs(cl - tl) - (hl + s.halfLateral),
                                       std::fabs(cf - tf) - (hf + s.halfForward));
            if (gap >= CLEARANCE) return false;
            if (gap >= 0.0f) {
                if (Kills(s, d.driving)) out.cost += CLOSE * (CLEARANCE - gap) / CLEARANCE * dt;
                return false;
            }
            if (s.kind == Kind::VEHICLE) {
                if (d.driving) return false;
                out.cost -= BOARDING;
                out.boards = true;
                return true;
            }
            if (s.kind == Kind::WRECK && d.driving) {
                if (!s.smashed && !vehicleLost) {
                    out.cost += VEHICLE_LOST;
                    vehicleLost = true;
                }
                return false;
            }
            if (!Kills(s, d.driving)) return false;
            out.cost += dead;
            out.dies = true;
            return true;
        };
        while (passed < _standing.size() &&
               _standing[passed]->forward + _standing[passed]->halfForward < cf - hf - CLEARANCE) {
            ++passed;
        }
        for (size_t i = passed; i < _standing.size(); ++i) {
            const StreetThing& s = *_standing[i];
            if (s.forward - _maxHalfForward > cf + hf + CLEARANCE) break;
            if (meet(s, s.lateral, s.forward)) return out;
        }
        for (size_t i = 0; i < _moving.size(); ++i) {
            const StreetThing& s = *_moving[i];
            Waking& w = _waking[i];
            float tl = s.lateral + s.vLateral * t;
            float tf = s.forward + s.vForward * t;
            if (s.idle && !d.driving) {
                tl = s.lateral;
                tf = s.forward;
                if (w.at < 0.0f) {
                    const float dl = rl - s.lateral;
                    const float df = rf - s.forward;
                    const float dist2 = dl * dl + df * df;
                    if (dist2 < reach * reach && t > dt) {
                        const float len = std::max(std::sqrt(dist2), 1e-3f);
                        w.at = t;
                        w.vLateral = dl / len * view.zombieSpeed;
                        w.vForward = df / len * view.zombieSpeed;
                    }
                } else {
                    tl += w.vLateral * (t - w.at);
                    tf += w.vForward * (t - w.at);
                }
            }
            if (meet(s, tl, tf)) return out;
        }
        dt = STEP;
    }
    return out;
}

bool BotPlanner::Choose(const StreetView& view) {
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

    Prepare(view);
    float best = 0.0f;
    bool tap = false;
    bool found = false;
    Plan chosen;
    bool doomed = false;
    for (const Plan& plan : _plans) {
        const Outcome o = PlayOutPrepared(view, plan);
        float cost = o.cost;
        if (_haveChoice && std::fabs(plan.target - _chosen.target) < 0.5f) cost -= SAME_PLAN;
        if (!found || cost < best) {
            found = true;
            best = cost;
            tap = o.tapsFirst;
            chosen = plan;
            doomed = o.dies;
        }
    }
    _chosen = chosen;
    _haveChoice = true;
    _lastCost = best;
    _lastDoomed = doomed;
    return tap;
}

bool BotPlanner::TapNow(const StreetView& view, float now, bool fresh) {
    if (Due(now, fresh)) {
        _chosenAt = now;
        return Choose(view);
    }
    // Between plans, the chosen way of steering, against the drift as it now shows.
    const float elapsed = now - _chosenAt;
    const float target = elapsed < _chosen.release ? _chosen.target : view.centre;
    return SteerTap(view.drift, target, view.sinceTap);
}

BotPlanner::BotPlanner(DriftRules rules) : _rules(rules) {
    // Room for a crowded street's things from the start: the lists reach their size at its
    // busiest stretch, which may come late in a run.
    constexpr size_t ROOM = 256;
    _plans.reserve(ROOM);
    _standing.reserve(ROOM);
    _moving.reserve(ROOM);
    _waking.reserve(ROOM);
}

}  // namespace app
