// The joints of the real street: a runner carried through streets of every direction, through
// every kind of turn, finds each corner's road edge on the last tile's edge and the next street's
// first tile, and its walls, on the corner's exit; and from every turn into a horizontal street no
// way the runner can steer leaves the road alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/Tuning.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"

namespace {

using content::GroundRect;
using engine::GameObject;
using engine::Vector3;

// Within this of each other two edges meet; far below a kerb's width, far above the float
// error of positions 5000 from the origin.
constexpr float JOINT_TOLERANCE = 0.02f;

// A straight stretch of road edge on the ground, in world coordinates.
struct Edge {
    Vector3 a, b;
};

enum class Side { North, South, East, West };

// The edge of `rect`, laid out in `piece`'s frame, on the side `side` has at yaw 0.
Edge EdgeOf(const GameObject* piece, const GroundRect& rect, Side side) {
    Vector3 a, b;
    switch (side) {
        case Side::North:
            a = {rect.x0, 0.0f, rect.z1}, b = {rect.x1, 0.0f, rect.z1};
            break;
        case Side::South:
            a = {rect.x0, 0.0f, rect.z0}, b = {rect.x1, 0.0f, rect.z0};
            break;
        case Side::East:
            a = {rect.x1, 0.0f, rect.z0}, b = {rect.x1, 0.0f, rect.z1};
            break;
        case Side::West:
            a = {rect.x0, 0.0f, rect.z0}, b = {rect.x0, 0.0f, rect.z1};
            break;
    }
    const engine::Transform* t = piece->transform();
    Vector3 wa = t->TransformPoint(a), wb = t->TransformPoint(b);
    wa.y = wb.y = 0.0f;
    return {wa, wb};
}

::testing::AssertionResult Meet(const Edge& e, const Edge& f) {
    const bool same = engine::Distance(e.a, f.a) < JOINT_TOLERANCE &&
                      engine::Distance(e.b, f.b) < JOINT_TOLERANCE;
    const bool swapped = engine::Distance(e.a, f.b) < JOINT_TOLERANCE &&
                         engine::Distance(e.b, f.a) < JOINT_TOLERANCE;
    if (same || swapped) return ::testing::AssertionSuccess();
    auto text = [](const Edge& g) {
        return "(" + std::to_string(g.a.x) + ", " + std::to_string(g.a.z) + ")-(" +
               std::to_string(g.b.x) + ", " + std::to_string(g.b.z) + ")";
    };
    return ::testing::AssertionFailure() << text(e) << " does not meet " << text(f);
}

Vector3 Forward(StreetMode mode) {
    switch (mode) {
        case StreetMode::STREET_UP:
            return {0.0f, 0.0f, 1.0f};
        case StreetMode::STREET_DOWN:
            return {0.0f, 0.0f, -1.0f};
        case StreetMode::STREET_RIGHT:
            return {1.0f, 0.0f, 0.0f};
        case StreetMode::STREET_LEFT:
            return {-1.0f, 0.0f, 0.0f};
        case StreetMode::NONE:
            break;
    }
    return Vector3{0.0f};
}

bool Vertical(StreetMode mode) {
    return mode == StreetMode::STREET_UP || mode == StreetMode::STREET_DOWN;
}

// The edge of a tile that leads along `mode`, and the one that trails.
Side Leading(StreetMode mode) {
    switch (mode) {
        case StreetMode::STREET_UP:
            return Side::North;
        case StreetMode::STREET_DOWN:
            return Side::South;
        case StreetMode::STREET_RIGHT:
            return Side::East;
        case StreetMode::STREET_LEFT:
        case StreetMode::NONE:
            break;
    }
    return Side::West;
}
Side Trailing(StreetMode mode) {
    switch (Leading(mode)) {
        case Side::North:
            return Side::South;
        case Side::South:
            return Side::North;
        case Side::East:
            return Side::West;
        case Side::West:
            break;
    }
    return Side::East;
}

// The vehicle's speed: the recyclers' budget was checked up to it.
constexpr float CARRY_SPEED = 30.0f;

class StreetJointsTest : public gametest::SceneTest {
  protected:
    // The turn kinds a run can take: after a vertical street left or right, after a right street
    // up or down, after a left street down.
    using Turn = std::pair<StreetMode, StreetMode>;
    static std::set<Turn> AllTurns() {
        using enum StreetMode;
        return {{STREET_DOWN, STREET_LEFT}, {STREET_DOWN, STREET_RIGHT},
                {STREET_UP, STREET_LEFT},   {STREET_UP, STREET_RIGHT},
                {STREET_RIGHT, STREET_UP},  {STREET_RIGHT, STREET_DOWN},
                {STREET_LEFT, STREET_DOWN}};
    }

    void StartPlaying(uint64_t seed) {
        SceneTest::StartPlaying(seed);
        // The test carries the runner itself, high above the road: the walk is about the
        // street, and its zombies, wrecks and houses must not end the run.
        player().stop = true;
        ground = player().transform()->position();
        ground.y = 0.0f;
        cameraOffset = engine::Camera::main()->transform()->position() - ground;
    }
    PlayerController& player() { return *manager().playerController; }

    // The runner over `point`, and the camera where it follows the runner from.
    void CarryTo(const Vector3& point) {
        ground = point;
        player().transform()->SetPosition({point.x, 40.0f, point.z});
        engine::Camera::main()->transform()->SetPosition(point + cameraOffset);
    }

    static const GameObject* Marker(const GameObject* corner) { return FromLastChild(corner, 1); }

    // The tile of the street's axis that leads (or trails) along `mode` among those shown.
    const GameObject* EndTile(StreetMode mode, bool leading) {
        const std::vector<GameObject*>& tiles =
            Vertical(mode) ? manager().verticalListLand : manager().horizontalListLand;
        const GameObject* best = nullptr;
        float bestAlong = 0.0f;
        for (const GameObject* tile : tiles) {
            if (!tile->activeSelf()) continue;
            const float along = glm::dot(tile->transform()->position(), Forward(mode));
            if (best == nullptr || (leading ? along > bestAlong : along < bestAlong)) {
                best = tile;
                bestAlong = along;
            }
        }
        return best;
    }

    // Carries the runner along the street it is on until the street's corner is laid, then on
    // to the corner's turn marker; `atEnd` sees the street closed, and the new street is returned.
    StreetMode CarryThroughStreet(const std::function<void(StreetMode)>& atEnd) {
        GameManager& m = manager();
        const StreetMode mode = m.streetMode;
        EXPECT_TRUE(m.isLoadingLand);
        for (int f = 0; m.isLoadingLand; ++f) {
            if (f >= 60 * 20) {
                ADD_FAILURE() << "the street " << ToString(mode) << " never ends";
                return mode;
            }
            CarryTo(ground + Forward(mode) * (CARRY_SPEED * static_cast<float>(DT)));
            Frames(1);
            EXPECT_NE(m.GameState(), GameState::GameOver);
        }
        atEnd(mode);
        for (int f = 0; m.streetMode == mode; ++f) {
            if (f >= 60 * 10) {
                ADD_FAILURE() << "the corner of " << ToString(mode) << " never turns";
                return mode;
            }
            CarryTo(ground + Forward(mode) * (CARRY_SPEED * static_cast<float>(DT)));
            Frames(1);
        }
        return m.streetMode;
    }

    // The runner put down on the new street's centre line, at the corner's marker.
    void PutOnMarker() {
        const GameManager& m = manager();
        const GameObject* corner =
            Vertical(m.streetMode) ? m.verticalDiagonalLand : m.horizontalFirstLand;
        Vector3 start = Marker(corner)->transform()->position();
        start.y = 0.0f;
        CarryTo(start);
    }

    // Everything deadly to a runner on foot that stands now, as boxes on the ground.
    std::vector<GroundRect> Solids() const {
        std::vector<GroundRect> out;
        for (const auto& root : session->engine().world().roots()) {
            for (const engine::BoxCollider* box :
                 root->GetComponentsInChildren<engine::BoxCollider>()) {
                if (!box->enabled() || box->gameObject()->tag != "House") continue;
                const engine::Bounds b = box->bounds();
                out.push_back({b.min().x, b.max().x, b.min().z, b.max().z});
            }
        }
        return out;
    }

    // Every piece of road that stands now, as boxes on the ground.
    std::vector<GroundRect> Land() {
        std::vector<GroundRect> out;
        const GameManager& m = manager();
        for (const std::vector<GameObject*>* tiles : {&m.verticalListLand, &m.horizontalListLand}) {
            for (const GameObject* tile : *tiles) {
                if (!tile->activeInHierarchy()) continue;
                const engine::Bounds b = tile->GetComponent<engine::BoxCollider>()->bounds();
                out.push_back({b.min().x, b.max().x, b.min().z, b.max().z});
            }
        }
        const auto laid = [&out](const GameObject* piece, const GroundRect& r) {
            if (!piece->activeInHierarchy()) return;
            const engine::Transform* t = piece->transform();
            const Vector3 a = t->TransformPoint({r.x0, 0.0f, r.z0});
            const Vector3 b = t->TransformPoint({r.x1, 0.0f, r.z1});
            out.push_back(
                {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z)});
        };
        const content::Tuning::HorizontalCorner& h = tuning.horizontalFirstLand;
        laid(m.horizontalFirstLand, h.junction);
        laid(m.horizontalFirstLand, h.southSpur);
        laid(FromLastChild(m.horizontalFirstLand, 6), h.extraLand);
        laid(m.verticalDiagonalLand, tuning.verticalDiagonalLand.band);
        laid(m.verticalDiagonalLand, tuning.verticalDiagonalLand.road);
        return out;
    }
    static const GameObject* FromLastChild(const GameObject* piece, int k) {
        const engine::Transform* t = piece->transform();
        return t->GetChild(t->childCount() - k)->gameObject();
    }

    // Sweeps the lateral positions the runner can reach from the marker of the horizontal street
    // it has just turned into, step by step along the street, with the steepest slopes its
    // steering allows there (across over along from -1 to 3, the lateral speed at 0 or at its
    // limit while the forward speed is still half its limit), and stops each path at the first
    // deadly box. The empty string when every path is stopped or stays on the road to the last
    // tile laid; otherwise where one got this far from the road's centre line, off the road.
    std::string EscapeFromMarker(float escapeAt) {
        const GameManager& m = manager();
        const StreetMode mode = m.streetMode;
        const float sx = mode == StreetMode::STREET_RIGHT ? 1.0f : -1.0f;
        const Vector3 start = Marker(m.horizontalFirstLand)->transform()->position();
        const float centre = start.z;
        const engine::BoxCollider* figure = player().mainCollider;
        const float half = figure ? std::max(figure->size.x, figure->size.z) * 0.5f : 0.5f;
        const std::vector<GroundRect> land = Land();
        const auto onLand = [&land](float x, float z) {
            return std::any_of(land.begin(), land.end(), [&](const GroundRect& r) {
                return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1;
            });
        };
        std::vector<GroundRect> solids = Solids();
        for (GroundRect& r : solids) r = {r.x0 - half, r.x1 + half, r.z0 - half, r.z1 + half};
        float end = start.x;
        for (const GameObject* tile : m.horizontalListLand) {
            if (!tile->activeSelf()) continue;
            const float x = tile->transform()->position().x;
            const GroundRect& rect = tuning.horizontalLand.rect;
            end = sx > 0 ? std::max(end, x + rect.x1) : std::min(end, x + rect.x0);
        }
        constexpr float STEP = 0.25f, LOW = -1.0f, HIGH = 3.0f;
        std::vector<std::pair<float, float>> reach{{start.z - 1e-3f, start.z + 1e-3f}};
        for (float x = start.x; (end - x) * sx > 0.0f && !reach.empty(); x += sx * STEP) {
            const float a = std::min(x, x + sx * STEP), b = std::max(x, x + sx * STEP);
            std::vector<std::pair<float, float>> next;
            for (auto [lo, hi] : reach) {
                lo += LOW * STEP, hi += HIGH * STEP;
                if (!next.empty() && lo <= next.back().second)
                    next.back().second = std::max(next.back().second, hi);
                else
                    next.emplace_back(lo, hi);
            }
            for (const GroundRect& r : solids) {
                if (r.x1 <= a || r.x0 >= b) continue;
                std::vector<std::pair<float, float>> cut;
                for (const auto& [lo, hi] : next) {
                    if (r.z1 <= lo || r.z0 >= hi) {
                        cut.emplace_back(lo, hi);
                        continue;
                    }
                    if (lo < r.z0) cut.emplace_back(lo, r.z0);
                    if (hi > r.z1) cut.emplace_back(r.z1, hi);
                }
                next = std::move(cut);
            }
            reach = std::move(next);
            for (const auto& [lo, hi] : reach) {
                for (const float z : {lo, hi}) {
                    if (std::abs(z - centre) > escapeAt && !onLand(b, z))
                        return "(" + std::to_string(b) + ", " + std::to_string(z) + ")";
                }
            }
        }
        return "";
    }

    const GroundRect& TileRect(StreetMode mode) const {
        return Vertical(mode) ? tuning.verticalLand.rect : tuning.horizontalLand.rect;
    }

    // Where the road of the street `mode` enters or leaves the corner laid at its end (or the
    // one it turns out of), in world coordinates.
    Edge CornerMouth(StreetMode mode, bool entering) {
        GameManager& m = manager();
        if (Vertical(mode)) {
            // A vertical street enters the junction through its north edge (the north spur's
            // foot) going down, through the south spur's foot going up.
            const content::Tuning::HorizontalCorner& c = tuning.horizontalFirstLand;
            const bool north = (mode == StreetMode::STREET_DOWN) == entering;
            return north ? EdgeOf(m.horizontalFirstLand, c.extraLand, Side::South)
                         : EdgeOf(m.horizontalFirstLand, c.southSpur, Side::South);
        }
        if (!entering) {
            const content::Tuning::HorizontalCorner& c = tuning.horizontalFirstLand;
            return EdgeOf(m.horizontalFirstLand, c.junction,
                          mode == StreetMode::STREET_RIGHT ? Side::East : Side::West);
        }
        // A horizontal street enters the diagonal corner's band at its west edge; the corner is
        // turned to face the street.
        return EdgeOf(m.verticalDiagonalLand, tuning.verticalDiagonalLand.band, Side::West);
    }

    // The exit of the diagonal corner's road in the direction of the vertical street `mode`.
    Edge DiagonalExit(StreetMode mode) {
        const GameObject* corner = manager().verticalDiagonalLand;
        const GroundRect& road = tuning.verticalDiagonalLand.road;
        const Edge north = EdgeOf(corner, road, Side::North);
        const Edge south = EdgeOf(corner, road, Side::South);
        const bool northHigher = north.a.z > south.a.z;
        return (mode == StreetMode::STREET_UP) == northHigher ? north : south;
    }

    // The street just laid: its corner closes it on the leading tile.
    void CheckEnd(StreetMode mode) {
        SCOPED_TRACE(std::string("the end of a street ") + std::string(ToString(mode)));
        const GameObject* last = EndTile(mode, true);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(Meet(EdgeOf(last, TileRect(mode), Leading(mode)), CornerMouth(mode, true)));
    }

    // The street just begun: its first tile on the corner's exit, its tiles end to end, and each
    // wall pair along its tile with the facades on the road's edges.
    void CheckTurn(StreetMode from, StreetMode to) {
        SCOPED_TRACE(std::string("the turn ") + std::string(ToString(from)) + " -> " +
                     std::string(ToString(to)));
        GameManager& m = manager();
        const GroundRect& rect = TileRect(to);
        const std::vector<GameObject*>& tiles =
            Vertical(to) ? m.verticalListLand : m.horizontalListLand;
        const Edge exit = Vertical(to) ? DiagonalExit(to) : CornerMouth(to, false);
        EXPECT_TRUE(Meet(EdgeOf(tiles[0], rect, Trailing(to)), exit));
        for (size_t i = 1; i < tiles.size(); ++i) {
            EXPECT_TRUE(
                Meet(EdgeOf(tiles[i - 1], rect, Leading(to)), EdgeOf(tiles[i], rect, Trailing(to))))
                << "tile " << i;
        }

        const std::vector<GameObject*>& first = Vertical(to) ? m.listLeftWall : m.listUpWall;
        const std::vector<GameObject*>& second = Vertical(to) ? m.listRightWall : m.listDownWall;
        const content::Tuning::Wall& firstWall =
            Vertical(to) ? tuning.verticalLeftWall : tuning.upWall;
        const content::Tuning::Wall& secondWall =
            Vertical(to) ? tuning.verticalRightWall : tuning.downWall;
        ASSERT_EQ(first.size(), tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE("wall pair " + std::to_string(i));
            const Vector3 tile = tiles[i]->transform()->position();
            for (const auto& [wall, layout, side] :
                 {std::tuple{first[i], &firstWall, Vertical(to) ? Side::West : Side::North},
                  std::tuple{second[i], &secondWall, Vertical(to) ? Side::East : Side::South}}) {
                const Vector3 pivot = wall->transform()->position();
                const Vector3 facade = pivot + layout->anchor;
                if (Vertical(to)) {
                    EXPECT_NEAR(pivot.z + layout->segment.x, tile.z + rect.z0, JOINT_TOLERANCE);
                    EXPECT_NEAR(pivot.z + layout->segment.y, tile.z + rect.z1, JOINT_TOLERANCE);
                    EXPECT_NEAR(facade.x, tile.x + (side == Side::West ? rect.x0 : rect.x1),
                                JOINT_TOLERANCE);
                } else {
                    EXPECT_NEAR(pivot.x + layout->segment.x, tile.x + rect.x0, JOINT_TOLERANCE);
                    EXPECT_NEAR(pivot.x + layout->segment.y, tile.x + rect.x1, JOINT_TOLERANCE);
                    EXPECT_NEAR(facade.z, tile.z + (side == Side::North ? rect.z1 : rect.z0),
                                JOINT_TOLERANCE);
                }
            }
        }
    }

    const content::Tuning tuning = content::Tuning::Load(content::Tuning::DefaultFile());
    Vector3 ground{0.0f};
    Vector3 cameraOffset{0.0f};
};

TEST_F(StreetJointsTest, EveryStreetEndAndEveryTurnJoinsRoadAndWallsEdgeToEdge) {
    StartPlaying(3);
    GameManager& m = manager();
    std::set<StreetMode> ends;
    std::set<Turn> turns;
    const std::set<Turn> all = AllTurns();
    for (int street = 0; street < 80 && (ends.size() < 4 || turns.size() < all.size()); ++street) {
        const StreetMode mode = m.streetMode;
        const StreetMode next = CarryThroughStreet([&](StreetMode ended) {
            CheckEnd(ended);
            ends.insert(ended);
        });
        ASSERT_NE(next, mode);
        CheckTurn(mode, next);
        turns.insert({mode, next});
        // The runner takes the new street from the corner's marker, on its centre line.
        PutOnMarker();
    }
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_EQ(turns, all);
}

// The screen's side edges end a run that leaves an up or down street, but run along a horizontal
// one: there only the houses, the corners' blocks and the kerbs can stop a runner who heads off
// the road. Half the picture's height from the centre line the runner is off the screen, alive.
TEST_F(StreetJointsTest, FromEveryTurnIntoAHorizontalStreetNoWayLeavesTheRoadAlive) {
    const float offScreen =
        tuning.camera.height * std::tan(glm::radians(tuning.camera.fieldOfView * 0.5f));
    int checked = 0;
    std::vector<std::string> escapes;
    for (const uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        session.reset();
        storedBefore.clear();
        StartPlaying(seed);
        for (int street = 0; street < 12; ++street) {
            const StreetMode mode = manager().streetMode;
            const StreetMode next = CarryThroughStreet([](StreetMode) {});
            ASSERT_NE(next, mode);
            if (!Vertical(next)) {
                ++checked;
                const std::string escape = EscapeFromMarker(offScreen);
                if (!escape.empty()) {
                    escapes.push_back("seed " + std::to_string(seed) + ", " +
                                      std::string(ToString(mode)) + " into " +
                                      std::string(ToString(next)) + " at " + escape);
                }
            }
            PutOnMarker();
        }
    }
    EXPECT_GE(checked, 30);
    EXPECT_EQ(escapes, std::vector<std::string>{}) << "of " << checked << " turns";
}

}  // namespace
