// The broad phase: same contacts as testing every pair, static colliders left alone, moved walls
// found, queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/physics/BroadPhaseGrid.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// The fixture adds a brute-force judge of contacts. The large random scene is compared with it
// pair by pair, while the smaller scenes state their expected contacts and the step's counters of
// moved and rebinned colliders outright. Colliders are posed through their transforms and a step
// is run before contacts are read, because contacts are worked out by the step. The grid is also
// driven without any physics, against a map that mimics its insert and remove order.
class BroadPhaseTest : public physicstest::PhysicsTest {
  protected:
    // Every pair, tested directly, by the contact rules.
    static bool ShouldTouch(const Collider& a, const Collider& b) {
        // The cheap rules come first and the shape test last. At least one trigger and at least
        // one body are needed.
        if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) return false;
        if (!a.isTrigger && !b.isTrigger) return false;
        Rigidbody* ra = a.attachedRigidbody();
        Rigidbody* rb = b.attachedRigidbody();
        if (ra == nullptr && rb == nullptr) return false;
        // Both null was ruled out above, so equal pointers here mean two colliders carried by one
        // body, and those do not touch each other.
        if (ra == rb) return false;
        return a.worldShape().Overlaps(b.worldShape());
    }
};

TEST_F(BroadPhaseTest, FindsTheSameContactsAsTestingEveryPair) {
    // The fixed seed repeats the scene from run to run. Standard libraries may still turn the same
    // numbers into different floats, so the checks below rest on no exact layout, just on
    // agreement and a minimum of contacts.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    auto chance = [&](float p) { return uniform(0, 1) < p; };

    // Parents: plain, turned and stretched, and one carrying a body for all its children.
    std::vector<GameObject*> parents{nullptr};
    parents.push_back(Object("street", {3, 0, -2}));
    parents.back()->transform()->SetEulerAngles({0, 30, 0});
    parents.back()->transform()->SetLocalScale({1.5f, 1, 1.5f});  // shears its turned children
    parents.push_back(Object("wall", {-4, 1, 4}));
    parents.back()->transform()->SetEulerAngles({10, 60, 5});
    parents.push_back(Object("truck", {1, 0, 1}));
    // Children that draw no body of their own share this one, which brings the rule about
    // colliders of one body into play. It is kinematic, so gravity leaves the truck and its
    // children where they are.
    Body(parents.back());

    std::vector<Collider*> colliders;
    std::vector<GameObject*> movable;
    for (int i = 0; i < 160; ++i) {
        // With four parents, objects 0, 4, 8 and so on stay free and the others take turns: i = 5
        // goes under the street, 6 under the wall, 7 under the truck. That gives 40 objects to a
        // parent.
        GameObject* parent = parents[static_cast<size_t>(i) % parents.size()];
        GameObject* o = Object("c" + std::to_string(i),
                               {uniform(-12, 12), uniform(-2, 2), uniform(-12, 12)}, parent);
        o->transform()->SetEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
        if (parent == nullptr) movable.push_back(o);
        if (chance(0.25f)) Body(o);
        // About one object in twenty is 30 to 60 units long, so that it spans many cells or is too
        // large for the fine grids. For a sphere this is the diameter, hence the half below.
        const float scale = chance(0.05f) ? uniform(30, 60) : uniform(0.2f, 3);
        if (chance(0.5f)) {
            colliders.push_back(Box(o, {scale, uniform(0.2f, 3), uniform(0.2f, 3)}, chance(0.5f)));
        } else {
            colliders.push_back(Sphere(o, scale * 0.5f, chance(0.5f)));
        }
        // An offset centre makes the collider's place depend on its object's rotation and scale as
        // well as on its position.
        colliders.back()->center = {uniform(-1, 1), 0, uniform(-1, 1)};
    }

    // Fine cells put the large colliders outside the grid; a huge cell holds everything at once.
    for (float cell : {0.5f, 4.0f, 16.0f, 5000.0f}) {
        SCOPED_TRACE(cell);
        // The cell size changes while the colliders are already registered, so contacts must come
        // out right after the regridding too. The scene is not rebuilt: each size starts from
        // wherever the last shuffle left the objects.
        physics->SetCellSize(cell);
        for (int round = 0; round < 2; ++round) {
            Steps(1);
            int expected = 0, wrong = 0;
            for (size_t i = 0; i < colliders.size(); ++i) {
                for (size_t j = i + 1; j < colliders.size(); ++j) {
                    const bool touch = ShouldTouch(*colliders[i], *colliders[j]);
                    expected += touch;
                    // The comparison binds tighter than the addition, so a missed contact and an
                    // invented one each add one. There are 160 * 159 / 2 = 12720 pairs in a round.
                    wrong += touch != physics->InContact(*colliders[i], *colliders[j]);
                }
            }
            EXPECT_EQ(wrong, 0);
            // Guards against a scene so sparse that agreement would prove nothing.
            EXPECT_GT(expected, 20);
            // The pairwise check asks about each pair once and would not notice a contact held
            // twice. The total does.
            EXPECT_EQ(physics->ContactCount(), static_cast<size_t>(expected));
            // Shuffle the free objects for the next round: moved colliders change cells.
            for (GameObject* o : movable) {
                o->transform()->SetPosition(o->transform()->position() +
                                            Vector3(uniform(-3, 3), 0, uniform(-3, 3)));
            }
        }
    }
}

// The street's walls stand still for most steps, and then jump ahead with their houses.
TEST_F(BroadPhaseTest, StaticCollidersStayBinnedAndRecycledWallsAreFound) {
    std::vector<GameObject*> walls;
    for (int w = 0; w < 10; ++w) {
        // Ten walls stand 40 apart along z with five houses each. House h of wall w is centred at
        // 40w + 8h + 4, so the street's boxes fill z from 0 to 400 without gaps.
        walls.push_back(Object("wall", {-20, 0, 40.0f * static_cast<float>(w)}));
        for (int h = 0; h < 5; ++h) {
            GameObject* house = Object(
                "house",
                {-20, 3, 40.0f * static_cast<float>(w) + 8.0f * static_cast<float>(h) + 4.0f},
                walls.back());
            Box(house, {8, 6, 8}, false);
        }
    }
    // The runner waits at z = 2002, far beyond the last house, where nothing stands until a wall
    // is moved there.
    GameObject* runner = Object("runner", {-18, 1, 2002});
    Body(runner);
    BoxCollider* reach = Box(runner, {1, 2, 1}, true);

    Steps(1);
    // On the first step every collider counts as moved: 50 houses and the runner's box.
    EXPECT_EQ(physics->lastStep().moved, 51u);
    Steps(2);
    EXPECT_EQ(physics->lastStep().moved, 0u);
    EXPECT_EQ(physics->lastStep().rebinned, 0u);
    EXPECT_EQ(physics->ContactCount(), 0u);

    // The wall's houses follow it, so the first one now covers z 2000 to 2008 and x -24 to -16,
    // around the runner at (-18, 2002). The next begins at 2008, which leaves one contact. Only
    // the five boxes below this wall may be touched by the step.
    walls[0]->transform()->SetPosition({-20, 0, 2000});
    Steps(1);
    EXPECT_EQ(physics->lastStep().moved, 5u);
    EXPECT_EQ(physics->lastStep().rebinned, 5u);
    EXPECT_EQ(physics->ContactCount(), 1u);
    EXPECT_TRUE(physics->InContact(
        *reach, *walls[0]->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider>()));

    // Turning the whole wall about its pivot is a move too.
    walls[0]->transform()->SetEulerAngles({0, 180, 0});
    Steps(1);
    EXPECT_EQ(physics->lastStep().moved, 5u);
    EXPECT_EQ(physics->ContactCount(), 0u);
}

TEST_F(BroadPhaseTest, HugeAndFarAwayCollidersMeetAndBrokenOnesMeetNothing) {
    struct Case {
        const char* name;
        Vector3 tileAt, tileSize, runnerAt;
        bool touches;
    };
    const float nan = std::nanf("");
    // The long tile reaches z = 10000, past the runner at 9000. Far out, floats are still 1/16
    // apart, fine enough for these offsets: 10 lies within the tile's half width of 20, while 30
    // is beyond 20 plus the runner's 0.5. Ordered comparisons with NaN are false, so an overlap
    // test that merely looks for a gap would wrongly report a contact for the last tile.
    const Case cases[] = {
        {"a road tile too long for the grid", {0, 0, 0}, {40, 1, 20000}, {5, 0, 9000}, true},
        {"far out on the street",
         {1.0e6f, 0, -1.0e6f},
         {40, 1, 60},
         {1.0e6f + 10, 0, -1.0e6f + 20},
         true},
        {"far out, just beside it",
         {1.0e6f, 0, -1.0e6f},
         {40, 1, 60},
         {1.0e6f + 30, 0, -1.0e6f},
         false},
        {"a tile at no place at all", {nan, 0, 0}, {40, 1, 60}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* tile = Object("tile", c.tileAt);
        BoxCollider* tileBox = Box(tile, c.tileSize, true);
        GameObject* runner = Object("runner", c.runnerAt);
        Body(runner);
        BoxCollider* runnerBox = Box(runner, {1, 1, 1}, false);
        Steps(1);
        EXPECT_EQ(physics->InContact(*tileBox, *runnerBox), c.touches);
        // Both go, and a step runs, so that nothing of this case is left to meet the next one.
        Destroy(tile);
        Destroy(runner);
        Steps(1);
    }
}

TEST_F(BroadPhaseTest, OverlapSphereFindsExactShapesOnTheMaskedLayers) {
    GameObject* wall = Object("wall");
    wall->transform()->SetEulerAngles({0, 45, 0});
    BoxCollider* wallBox = Box(wall, {20, 4, 1}, false);
    GameObject* zombie = Object("zombie", {3, 0, 0});
    zombie->layer = 8;
    SphereCollider* range = Sphere(zombie, 1, true);
    GameObject* hidden = Object("hidden", {2, 0, 0});
    Box(hidden, {1, 1, 1}, false)->SetEnabled(false);
    Steps(1);

    // The wall's face is about 0.91 from the query's centre (2 / sqrt(2) less half its thickness)
    // and so within 1.5. The disabled box at the very centre is left out. Neither a trigger nor a
    // body is required here, and the vector comparison also fixes the order of the results.
    EXPECT_EQ(physics->OverlapSphere({2, 0, 0}, 1.5f), (std::vector<Collider*>{wallBox, range}));
    EXPECT_EQ(physics->OverlapSphere({2, 0, 0}, 1.5f, 1 << 8), (std::vector<Collider*>{range}));
    EXPECT_EQ(physics->OverlapSphere({2, 0, 0}, 1.5f, ~(1 << 8)),
              (std::vector<Collider*>{wallBox}));
    // Beside the yawed wall, inside its bounds.
    EXPECT_TRUE(physics->OverlapSphere({6, 0, 6}, 0.5f).empty());

    // Moved since the last step: the query sees where it stands now.
    zombie->transform()->SetPosition({40, 0, 40});
    EXPECT_EQ(physics->OverlapSphere({40, 0, 41}, 0.5f), (std::vector<Collider*>{range}));
}

// A collider's pose is taken again when any transform above it is written, however far up, and
// only then; a write that changes nothing still costs no new shape.
TEST_F(BroadPhaseTest, ACollidersPoseFollowsEveryTransformAboveIt) {
    GameObject* street = Object("street", {0, 0, 0});
    GameObject* wall = Object("wall", {-20, 0, 0}, street);
    GameObject* house = Object("house", {0, 3, 4}, wall);
    BoxCollider* box = Box(house, {8, 6, 8}, false);
    GameObject* other = Object("other wall", {20, 0, 0});
    // A second collider that no edit touches: if it were posed again, the counts of moved
    // colliders would be too high.
    Box(Object("other house", {0, 3, 4}, other), {8, 6, 8}, false);
    Steps(1);

    struct Case {
        const char* change;
        std::function<void()> edit;
        size_t moved;
        Vector3 centre;  // of the house's box afterwards; objects are placed in world values
    };
    // The order of the cases matters, since each edit starts from the state the previous one left.
    // Seen from the wall, the house stands at (20, 3, 4), and that local place explains the
    // centres below.
    const Case cases[] = {
        {"nothing", [] {}, 0, {0, 3, 4}},
        {"the street, two levels up",
         [&] {
             street->transform()->SetPosition({0, 0, 100});
         },
         1,
         {0, 3, 104}},
        {"the same position again",
         [&] {
             street->transform()->SetPosition({0, 0, 100});
         },
         0,
         {0, 3, 104}},
        {"the wall's scale",
         [&] {
             // Doubling the wall's x scale doubles the house's local 20 to 40, so its centre goes
             // from 0 to -20 + 40 = 20.
             wall->transform()->SetLocalScale({2, 1, 1});
         },
         1,
         {20, 3, 104}},
        {"the house moved to the other wall",
         [&] { house->transform()->SetParent(other->transform(), false); },
         1,
         {40, 3, 4}},
        {"the street, no longer above it",
         [&] {
             // The house kept its local (20, 3, 4) under the other wall at x = 20, hence x = 40.
             // Nothing with a collider hangs below the street any more, so moving it must pose
             // nothing.
             street->transform()->SetPosition({0, 0, 0});
         },
         0,
         {40, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.edit();
        Steps(1);
        EXPECT_EQ(physics->lastStep().moved, c.moved);
        EXPECT_LT(glm::length(box->bounds().center - c.centre), 1e-4f);
    }
}

// The grid's cells against a plain map doing the same: the same ids come back in the same order
// through many cells filling and emptying, as the street does.
TEST(BroadPhaseGridTest, CellsFillAndEmptyLikeAPlainMap) {
    BroadPhaseGrid grid(16.0f);
    std::map<std::pair<int, int>, std::vector<uint32_t>> model;
    // The range each id was last inserted with. Removal has to be given that same range to find
    // all the cells holding the id.
    std::vector<BroadPhaseGrid::CellRange> placed(400);
    std::vector<bool> in(400, false);
    std::mt19937 rng(11);
    auto cellOf = [&](int lo, int span) {
        return std::uniform_int_distribution<int>(lo, lo + span)(rng);
    };
    for (int step = 0; step < 20000; ++step) {
        const auto id = static_cast<uint32_t>(rng() % 400);
        if (in[id]) {
            const auto& r = placed[id];
            grid.Remove(id, r);
            for (int x = r.x0; x <= r.x1; ++x) {
                for (int z = r.z0; z <= r.z1; ++z) {
                    auto& ids = model[{x, z}];
                    // Always found, because an id marked as in is listed in each cell of its
                    // range. The last id fills the gap: removing 2 from 1, 2, 3, 4 leaves 1, 4, 3.
                    // The grid is held to this very order.
                    auto found = std::find(ids.begin(), ids.end(), id);
                    *found = ids.back();
                    ids.pop_back();
                    // Empty cells leave the map so that its size can be compared with the grid's
                    // count of occupied cells.
                    if (ids.empty()) model.erase({x, z});
                }
            }
            in[id] = false;
        } else {
            // The street's front moves on: later steps use cells further along.
            const int front = step / 50;
            const int x0 = cellOf(-3, 6), z0 = cellOf(front, 20);
            // An id covers one or two cells in x and one to three in z, so from one to six cells
            // in all.
            const BroadPhaseGrid::CellRange r{x0, z0, x0 + cellOf(0, 1), z0 + cellOf(0, 2)};
            grid.Insert(id, r);
            for (int x = r.x0; x <= r.x1; ++x) {
                for (int z = r.z0; z <= r.z1; ++z) model[{x, z}].push_back(id);
            }
            placed[id] = r;
            in[id] = true;
        }
        if (step % 97 != 0) continue;
        ASSERT_EQ(grid.OccupiedCellCount(), model.size()) << "step " << step;
        const int front = step / 50;
        // The window goes beyond what can be filled: x runs from -3 to 4 and z ends at front + 22.
        // The margin catches ids put into the wrong cell. Older cells further back than 30 are
        // covered by the count alone.
        for (int x = -4; x <= 5; ++x) {
            for (int z = front - 30; z <= front + 25; ++z) {
                std::vector<uint32_t> seen;
                grid.ForEachInRange({x, z, x, z}, [&](uint32_t got) { seen.push_back(got); });
                const auto it = model.find({x, z});
                ASSERT_EQ(seen, it == model.end() ? std::vector<uint32_t>{} : it->second)
                    << "cell " << x << "," << z << " at step " << step;
            }
        }
    }
}

}  // namespace
