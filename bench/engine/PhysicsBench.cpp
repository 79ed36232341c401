// Cost of one physics step on a street scene: mostly still houses on 40-unit wall segments, some
// moving triggers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Builds a seeded street of colliders, then times physics steps over it. The constructor lays out
// the walls, houses, tiles, zombies, wrecks and player and runs one untimed step. Each benchmark
// iteration then calls Move() to shift the zombies and the player, and FixedStep() to let the
// physics world take in the new positions. The recycling variant also moves one wall between the
// two. Both finish by copying the physics world's own counts into the benchmark's counters.
constexpr float STREET_LENGTH = 2000.0f;
constexpr float WALL_STEP = 40.0f;
constexpr float DT = 0.02f;

// `count` colliders: 95% still boxes (houses on both walls of a 2 km street, a few road
// tiles), 5% zombies (a kinematic body with a detection sphere), three thrown wrecks.
struct Street {
    // Declared before the physics world, which attaches to it, so the engine is built first and
    // destroyed last.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    PhysicsWorld physics;
    std::vector<GameObject*> walls;
    std::vector<GameObject*> zombies;
    std::vector<Rigidbody*> wrecks;
    GameObject* player = nullptr;

    explicit Street(int count) {
        physics.Attach(*engine);
        World& world = engine->world();
        // The fixed seed makes every run of a build lay out the same street, so timings can be
        // compared.
        std::mt19937 rng(11);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };

        // The floors keep at least two zombies and one tile in a small street.
        const int moving = std::max(2, count / 20);
        const int tiles = std::max(1, count / 100);
        // The 4 stands for the three wrecks and the player, one collider each. For count = 200
        // there are 10 zombies, 2 tiles and 184 houses, and 184 + 10 + 2 + 4 = 200. A count below
        // 7 leaves no houses and ends up with more colliders than asked for.
        const int houses = count - moving - tiles - 4;
        // 2000 / 40 gives 50 segments a side, so walls holds 100 entries, the left side first. The
        // walls have no collider and only carry houses.
        const int wallsPerSide = static_cast<int>(STREET_LENGTH / WALL_STEP);
        for (int side = 0; side < 2; ++side) {
            for (int w = 0; w < wallsPerSide; ++w) {
                GameObject* wall = world.CreateGameObject("Wall");
                wall->transform()->SetPosition(
                    {side == 0 ? -15.0f : 15.0f, 0, static_cast<float>(w) * WALL_STEP});
                walls.push_back(wall);
            }
        }
        for (int h = 0; h < houses; ++h) {
            // Deals the houses out in turn. With 184 houses, walls 0 to 83 get two and the rest
            // get one.
            GameObject* wall = walls[static_cast<size_t>(h) % walls.size()];
            GameObject* house = wall->CreateChild("House");
            // The position is local to the wall, so moving a wall carries its houses along.
            house->transform()->SetLocalPosition({uniform(-5, 5), 0, uniform(0, WALL_STEP)});
            house->transform()->SetLocalEulerAngles({0, uniform(-20, 20), 0});
            auto* box = house->AddComponent<BoxCollider>();
            box->size = {uniform(6, 10), uniform(4, 12), uniform(6, 10)};
            // Raises the box by half its height so that its bottom rests at the house's origin.
            box->center = {0, box->size.y * 0.5f, 0};
        }
        for (int t = 0; t < tiles; ++t) {
            GameObject* tile = world.CreateGameObject("Land");
            // Spreads the tiles evenly whatever their number: 20 tiles stand 100 units apart,
            // while 200 stand 10 apart and their 60-unit boxes overlap.
            tile->transform()->SetPosition(
                {0, 0, STREET_LENGTH * static_cast<float>(t) / static_cast<float>(tiles)});
            auto* box = tile->AddComponent<BoxCollider>();
            box->size = {30, 1, 60};
            box->isTrigger = true;
        }
        for (int z = 0; z < moving; ++z) {
            GameObject* zombie = world.CreateGameObject("Zombie");
            zombie->transform()->SetPosition({uniform(-8, 8), 0, uniform(0, STREET_LENGTH)});
            zombie->AddComponent<Rigidbody>()->isKinematic = true;
            // The sphere sits on a child of the object with the body, so it follows when Move()
            // places the zombie.
            auto* range = zombie->CreateChild("Range")->AddComponent<SphereCollider>();
            range->radius = 8;
            range->isTrigger = true;
            zombies.push_back(zombie);
        }
        for (int k = 0; k < 3; ++k) {
            GameObject* wreck = world.CreateGameObject("Wreck");
            wreck->transform()->SetPosition({uniform(-5, 5), 3, uniform(0, 100)});
            Rigidbody* body = wreck->AddComponent<Rigidbody>();
            body->velocity = {uniform(-3, 3), 5, uniform(5, 10)};
            body->angularVelocity = {1, 2, 0.5f};
            wreck->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};
            wrecks.push_back(body);
        }
        player = world.CreateGameObject("Player");
        player->AddComponent<Rigidbody>()->isKinematic = true;
        auto* main = player->AddComponent<BoxCollider>();
        main->size = {1, 2, 1};
        main->isTrigger = true;
        // The first step meets every collider as new, so it is taken here, outside the timed
        // loops.
        physics.FixedStep(DT);
    }

    // What the game does between steps: zombies walk, the player runs.
    void Move(int step) {
        const float s = static_cast<float>(step);
        for (size_t i = 0; i < zombies.size(); ++i) {
            Vector3 p = zombies[i]->transform()->position();
            // The index serves as a phase in radians, so zombies do not sway in unison. x stays
            // within -8 to 8 and changes by at most about 0.08 a step.
            p.x = 8.0f * std::sin(s * 0.01f + static_cast<float>(i));
            zombies[i]->transform()->SetPosition(p);
        }
        // 0.3 units per 0.02 s step is 15 units a second. The remainder brings the player back to
        // the start after about 6667 steps.
        player->transform()->SetPosition({0, 1, std::fmod(s * 0.3f, STREET_LENGTH)});
    }
};

void Report(benchmark::State& state, const PhysicsWorld& physics) {
    // These counts describe the last step only, not an average over the run.
    const auto& stats = physics.lastStep();
    state.counters["colliders"] = static_cast<double>(stats.colliders);
    state.counters["moved"] = static_cast<double>(stats.moved);
    state.counters["narrow"] = static_cast<double>(stats.narrowTests);
    state.counters["contacts"] = static_cast<double>(stats.contacts);
}

void BM_PhysicsStep(benchmark::State& state) {
    Street street(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        // Moving the objects is inside the timed loop, so its cost is part of the result.
        street.Move(++step);
        street.physics.FixedStep(DT);
    }
    Report(state, street.physics);
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// As above, and each step one wall segment with its houses jumps 2 km ahead (recycling).
void BM_PhysicsStepRecyclingWalls(benchmark::State& state) {
    Street street(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        street.Move(++step);
        // Takes the walls in turn, starting at index 1, so 100 steps move each wall once. With
        // 2000 colliders a wall carries 18 or 19 houses, all of which change place in that step.
        GameObject* wall = street.walls[static_cast<size_t>(step) % street.walls.size()];
        wall->transform()->SetPosition(wall->transform()->position() +
                                       Vector3(0, 0, STREET_LENGTH));
        street.physics.FixedStep(DT);
    }
    Report(state, street.physics);
}
BENCHMARK(BM_PhysicsStepRecyclingWalls)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
