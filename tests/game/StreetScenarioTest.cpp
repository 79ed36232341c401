// The first street of the real scene, built headless through the game session: its stocks,
// and a walk down it during which the recyclers keep the road and both walls unbroken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Tuning.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/GameObjectPool.h"
#include "game/HouseKind.h"
#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class StreetScenarioTest : public gametest::SceneTest {
  protected:
    // The scene loaded, the manager tuned, then the first frame, whose end builds the street.
    void Build(int wallNumber) {
        StartSession();
        manager().wallNumber = wallNumber;
        Frames(1);
    }

    static int Tagged(const std::vector<GameObject*>& walls, std::string_view tag) {
        int n = 0;
        for (const GameObject* w : walls) {
            for (const auto& c : w->children()) n += c->CompareTag(tag) ? 1 : 0;
        }
        return n;
    }

    static int HousesOfKind(const std::vector<GameObject*>& walls, HOUSE_KIND kind) {
        int n = 0;
        for (const GameObject* w : walls) {
            for (const auto& c : w->children()) {
                const HouseKind* k =
                    c->CompareTag("House") ? c->GetComponent<HouseKind>() : nullptr;
                n += k && k->kind == kind ? 1 : 0;
            }
        }
        return n;
    }

    // The ground z that the main camera shows at viewport height `vy` (on the road centre).
    static float GroundZAtViewportY(float vy) {
        const engine::Camera* camera = engine::Camera::main();
        const Vector3 c = camera->transform()->position();
        float lo = c.z - 400.0f, hi = c.z + 400.0f;
        for (int i = 0; i < 60; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (camera->WorldToViewportPoint({1.0f, 0.0f, mid}).y < vy)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5f * (lo + hi);
    }
};

TEST_F(StreetScenarioTest, StocksFollowTheWallNumber) {
    const struct {
        int wallNumber, segments, tiles, obstacles, housesPerClass;
    } cases[] = {{3, 4, 4, 20, 32}, {2, 3, 3, 15, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallNumber);
        session.reset();
        Build(c.wallNumber);
        GameManager& m = manager();
        EXPECT_EQ(m.listLeftWall.size(), static_cast<size_t>(c.segments));
        EXPECT_EQ(m.listRightWall.size(), static_cast<size_t>(c.segments));
        EXPECT_EQ(m.listUpWall.size(), static_cast<size_t>(c.segments));
        EXPECT_EQ(m.listDownWall.size(), static_cast<size_t>(c.segments));
        EXPECT_EQ(m.verticalListLand.size(), static_cast<size_t>(c.tiles));
        EXPECT_EQ(m.horizontalListLand.size(), static_cast<size_t>(c.tiles));

        // Only the first street's walls are dressed at the build; the rest is in stock.
        std::vector<GameObject*> dressed = m.listLeftWall;
        dressed.insert(dressed.end(), m.listRightWall.begin(), m.listRightWall.end());
        EXPECT_EQ(m.obstacleNumber, c.obstacles);
        EXPECT_EQ(m.obstaclesManager->transform()->childCount() + Tagged(dressed, "Obstacle"),
                  c.obstacles);
        for (int k = 0; k < 4; ++k) {
            const int stocked = m.houseManager->transform()->GetChild(k)->childCount();
            EXPECT_EQ(stocked + HousesOfKind(dressed, static_cast<HOUSE_KIND>(k)), c.housesPerClass)
                << ToString(static_cast<HOUSE_KIND>(k));
        }
        EXPECT_EQ(Tagged(dressed, "House"), 4 * 2 * c.segments);  // four a segment
        EXPECT_GE(m.zombieObjectPool->lastIndex(), m.zombieNumber);
        EXPECT_EQ(Tagged(m.listLeftWall, "Zombie") - Tagged({m.listLeftWall[0]}, "Zombie"),
                  c.segments - 1);
    }
}

TEST_F(StreetScenarioTest, WalkingDownTheFirstStreetTheRoadAndWallsStayUnbroken) {
    Build(3);
    Frames(1);
    GameManager& m = manager();
    ASSERT_EQ(m.streetMode, StreetMode::STREET_DOWN);
    // A long street, so that the recyclers go round their rows several times.
    m.downStreetLength = 100000.0f;
    const content::Tuning tuning = content::Tuning::Load(content::Tuning::DefaultFile());
    const content::GroundRect tileRect = tuning.verticalLand.rect;
    const content::GroundRect startRect = tuning.verticalFirstLand.land;
    const engine::Vector2 segment = tuning.verticalLeftWall.segment;

    engine::Transform* player = m.playerController->transform();
    engine::Transform* camera = engine::Camera::main()->transform();
    const Vector3 start = player->position();
    const Vector3 cameraOffset = camera->position() - start;
    const Vector3 firstLand = m.verticalFirstLand->transform()->position();
    // The player is carried high above the road: the walk is about the street, and its zombies
    // and wrecks must not end the run.
    const float carriedHeight = 40.0f;

    const float speed = 20.0f;
    const int frames = 1800;  // 600 units: 15 tiles' lengths
    std::vector<float> tilesZ;
    for (int f = 0; f < frames; ++f) {
        const float z = start.z - speed * static_cast<float>(DT) * static_cast<float>(f + 1);
        player->SetPosition({start.x, carriedHeight, z});
        camera->SetPosition(Vector3(start.x, 0.0f, z) + cameraOffset);
        Frames(1);
        ASSERT_NE(m.GameState(), GameState::GameOver);

        // The ground from 10 below the screen's bottom edge to its top edge.
        const float bottom = GroundZAtViewportY(0.0f) - 10.0f;
        const float top = GroundZAtViewportY(1.0f);
        const bool startShown = m.verticalFirstLand->activeSelf();
        for (float sz = bottom; sz <= top; sz += 1.0f) {
            bool paved =
                startShown && sz >= firstLand.z + startRect.z0 && sz <= firstLand.z + startRect.z1;
            for (const GameObject* tile : m.verticalListLand) {
                const float tz = tile->transform()->position().z;
                paved = paved ||
                        (tile->activeSelf() && sz >= tz + tileRect.z0 && sz <= tz + tileRect.z1);
            }
            ASSERT_TRUE(paved) << "no road at z " << sz << " in frame " << f;
            // The start piece has its own buildings beside it; below it the walls take over.
            if (startShown && sz > firstLand.z + startRect.z0) continue;
            for (const std::vector<GameObject*>* row : {&m.listLeftWall, &m.listRightWall}) {
                bool walled = false;
                for (const GameObject* wall : *row) {
                    const float wz = wall->transform()->position().z;
                    walled = walled ||
                             (wall->activeSelf() && sz >= wz + segment.x && sz <= wz + segment.y);
                }
                ASSERT_TRUE(walled) << (row == &m.listLeftWall ? "left" : "right")
                                    << " wall open at z " << sz << " in frame " << f;
            }
        }
        // Nothing is left standing far behind: a piece goes once it is two screen heights up,
        // give or take the half second between the recycler's passes.
        const float behind = GroundZAtViewportY(2.0f) + speed * 0.5f + 1.0f;
        for (const GameObject* tile : m.verticalListLand) {
            ASSERT_LE(tile->transform()->position().z, behind) << "frame " << f;
        }
        for (const GameObject* wall : m.listRightWall) {
            ASSERT_LE(wall->transform()->position().z, behind) << "frame " << f;
        }
    }
    // Every segment in the rows was laid again, dressed with its four houses.
    for (const std::vector<GameObject*>* row : {&m.listLeftWall, &m.listRightWall}) {
        for (const GameObject* wall : *row) {
            EXPECT_LT(wall->transform()->position().z, start.z - 400.0f);
            EXPECT_EQ(Tagged({const_cast<GameObject*>(wall)}, "House"), 4);
        }
    }
    EXPECT_FALSE(m.verticalFirstLand->activeSelf());
    EXPECT_FALSE(m.mainHouse->activeSelf());
}

TEST_F(StreetScenarioTest, TheTraceSaysWhenAStreetBeginsAndItsState) {
    engine::testing::TempDir dir;
    app::Options options;
    options.traceFile = (dir / "trace.jsonl").string();
    StartSession(options);
    Seconds(1.0);
    const std::string begun =
        "street:STREET_DOWN:" + std::to_string(static_cast<int>(manager().downStreetLength));
    session.reset();  // closes the trace
    const std::vector<nlohmann::json> lines = testsupport::ReadTrace(dir / "trace.jsonl");
    ASSERT_EQ(lines.size(), 60u);
    // Said once, in the first frame, whose start-up begins the street.
    int said = 0;
    for (const nlohmann::json& line : lines) {
        for (const auto& e : line["events"]) said += e == begun ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
    EXPECT_NE(std::find(lines[0]["events"].begin(), lines[0]["events"].end(), begun),
              lines[0]["events"].end());
    for (const nlohmann::json& line : lines) {
        EXPECT_EQ(line["street_mode"], "STREET_DOWN");
        EXPECT_EQ(line["is_loading_land"], true);
    }
}

TEST_F(StreetScenarioTest, TheSummaryListsEveryStreetBegun) {
    StartSession();
    Seconds(1.0);
    const nlohmann::json summary = session->Summary();
    ASSERT_EQ(summary["streets"].size(), 1u);
    const nlohmann::json& first = summary["streets"][0];
    EXPECT_EQ(first["run"], 0);
    EXPECT_EQ(first["mode"], "STREET_DOWN");
    EXPECT_EQ(first["length"], static_cast<int>(manager().downStreetLength));
    EXPECT_GE(first["length"].get<int>(), 200);
    EXPECT_LE(first["length"].get<int>(), 299);
}

}  // namespace
