// The joints of the real street: a runner carried through streets of every direction, through
// every kind of turn, finds each corner's road edge on the last tile's edge and the next street's
// first tile, and its walls, on the corner's exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/Tuning.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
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

    static const GameObject* Marker(const GameObject* corner) {
        const engine::Transform* t = corner->transform();
        return t->GetChild(t->childCount() - 1)->gameObject();
    }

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

// The vehicle's speed: the recyclers' budget was checked up to it.
constexpr float CARRY_SPEED = 30.0f;

TEST_F(StreetJointsTest, EveryStreetEndAndEveryTurnJoinsRoadAndWallsEdgeToEdge) {
    StartPlaying(3);
    GameManager& m = manager();
    std::set<StreetMode> ends;
    std::set<Turn> turns;
    const std::set<Turn> all = AllTurns();
    for (int street = 0; street < 40 && (ends.size() < 4 || turns.size() < all.size()); ++street) {
        const StreetMode mode = m.streetMode;
        ASSERT_TRUE(m.isLoadingLand);
        // Along the street until its corner is laid, then on to the corner's turn marker.
        for (int f = 0; m.isLoadingLand; ++f) {
            ASSERT_LT(f, 60 * 20) << "the street " << ToString(mode) << " never ends";
            CarryTo(ground + Forward(mode) * (CARRY_SPEED * static_cast<float>(DT)));
            Frames(1);
            ASSERT_NE(m.GameState(), GameState::GameOver);
        }
        CheckEnd(mode);
        ends.insert(mode);
        for (int f = 0; m.streetMode == mode; ++f) {
            ASSERT_LT(f, 60 * 10) << "the corner of " << ToString(mode) << " never turns";
            CarryTo(ground + Forward(mode) * (CARRY_SPEED * static_cast<float>(DT)));
            Frames(1);
        }
        CheckTurn(mode, m.streetMode);
        turns.insert({mode, m.streetMode});
        // The runner takes the new street from the corner's marker, on its centre line.
        const GameObject* corner =
            Vertical(m.streetMode) ? m.verticalDiagonalLand : m.horizontalFirstLand;
        Vector3 start = Marker(corner)->transform()->position();
        start.y = 0.0f;
        CarryTo(start);
    }
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_EQ(turns, all);
}

}  // namespace
