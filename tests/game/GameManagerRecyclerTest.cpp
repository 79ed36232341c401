// The recyclers' thresholds and passes, and the hiding of the start area, seen through the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/StreetFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Lays wall pairs and road tiles by hand, then runs the manager's recycling routines frame by
// frame. Positions are worked out backwards from viewport coordinates, because the thresholds are
// viewport coordinates too.
class RecyclerTest : public gametest::StreetTest {
  protected:
    void SetUp() override {
        StreetTest::SetUp();
        Stock(16, 8, 8);
    }

    // Two wall pairs and two tiles of a vertical street, all at ground z `z`.
    void LayVerticalRows(float z) {
        // MakeVerticalWall takes the z of the tile a wall belongs to and adds the wall's offset,
        // so the offset comes off first to bring the wall itself to `z`.
        const float tileZ = z - LeftWallFromTile().z;
        for (int i = 0; i < 2; ++i) {
            GameObject* left = MakeVerticalWall("Left" + std::to_string(i), tileZ, false);
            GameObject* right = MakeVerticalWall("Right" + std::to_string(i), tileZ, true);
            manager->listLeftWall.push_back(left);
            manager->listRightWall.push_back(right);
            GameObject* tile = world().CreateGameObject("Tile" + std::to_string(i));
            tile->transform()->SetPosition({0.0f, 0.0f, z});
            manager->verticalListLand.push_back(tile);
        }
    }

    // The up and down walls' z on a horizontal street whose road centre is at z 0.
    float UpWallZ() const { return UpWallFromTile().z - HorizontalRoadCentre(); }
    // Derived from the up wall, so the two rows keep the spacing the street table gives a pair.
    float DownWallZ() const { return UpWallZ() + tuning.street.table.pairs.downWall.z; }

    // Two wall pairs and two tiles of a horizontal street, all at the same x; a test then moves
    // the row it wants to see recycled.
    void LayHorizontalRows(float x) {
        for (int i = 0; i < 2; ++i) {
            GameObject* up =
                MakeHorizontalWall("Up" + std::to_string(i), {x, 0.0f, UpWallZ()}, true);
            GameObject* down =
                MakeHorizontalWall("Down" + std::to_string(i), {x, 0.0f, UpWallZ()}, false);
            // The wall was made from the up wall's z, as its pair is; setting the position
            // outright puts it at DownWallZ.
            down->transform()->SetPosition({x, 0.0f, DownWallZ()});
            manager->listUpWall.push_back(up);
            manager->listDownWall.push_back(down);
            GameObject* tile = world().CreateGameObject("HTile" + std::to_string(i));
            tile->transform()->SetPosition({x, 0.0f, 0.0f});
            manager->horizontalListLand.push_back(tile);
        }
    }

    // The ground x at the camera's centre line that shows at viewport x `vx`.
    float GroundXAtViewportX(float vx) const {
        // Found by bisection, which needs viewport x to grow with ground x. The first mid is the
        // camera's own x: if that shows at 0.5 and `vx` is 0.9, the lower bound moves there and
        // the next mid is 200 further right. Sixty halvings of an 800 wide range go well below
        // float resolution. An x outside that range would come back as one of its ends.
        const Vector3 c = cameraObject->transform()->position();
        float lo = c.x - 400.0f, hi = c.x + 400.0f;
        for (int i = 0; i < 60; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (camera->WorldToViewportPoint({mid, 0.0f, c.z + tuning.camera.behindStartLine}).x <
                vx)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5f * (lo + hi);
    }

    // Moves both walls of pair `i` and leaves the other pair and the tiles where they are. The x
    // offsets are used as they stand because the street's tiles are at x 0.
    void MovePair(size_t i, float z) {
        manager->listLeftWall[i]->transform()->SetPosition({LeftWallFromTile().x, 0.0f, z});
        manager->listRightWall[i]->transform()->SetPosition({RightWallFromTile().x, 0.0f, z});
    }
    // The next positions of a vertical street's rows, all at ground z `z`.
    void NextVerticalPositionsAt(float z) {
        manager->nextLeftWallPosition = {LeftWallFromTile().x, 0.0f, z};
        manager->nextRightWallPosition = {RightWallFromTile().x, 0.0f, z};
        manager->nextLandPosition = {0.0f, 0.0f, z};
    }

    // Taken from the tuning rather than written out as numbers, so the cases follow a change of
    // the table.
    const StreetTable::Recycle& recycle = tuning.street.table.recycle;
};

// The other tests place objects through this camera, so a change of its framing shows here first,
// apart from the recycling rules.
TEST_F(RecyclerTest, TheCameraFramesThePlayerAsTheStreetExpects) {
    const Vector3 v = camera->WorldToViewportPoint({VerticalRoadCentre(), 0.0f, 0.0f});
    EXPECT_NEAR(v.x, 0.5f, 1e-3f);
    EXPECT_NEAR(v.y, 0.66f, 0.01f);
}

// For each case the first pair and tile are put 0.1 short of the threshold, then 0.1 past it, so
// the threshold is pinned from both sides.
TEST_F(RecyclerTest, ThresholdsOfTheVerticalRecyclerByDirectionAndFoot) {
    const struct {
        StreetMode mode;
        bool onFoot;
        float threshold;
    } cases[] = {
        {StreetMode::STREET_DOWN, true, recycle.down.onFoot},
        {StreetMode::STREET_DOWN, false, recycle.down.driving},
        {StreetMode::STREET_UP, true, recycle.up.onFoot},
        {StreetMode::STREET_UP, false, recycle.up.driving},
    };
    LayVerticalRows(GroundZAtViewportY(0.5f));
    // Where a moved row lands: the middle of the screen, the same place the second row already
    // stands.
    NextVerticalPositionsAt(GroundZAtViewportY(0.5f));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)) + (c.onFoot ? " on foot" : " driving"));
        // Going down the street, rows left behind rise towards the top of the screen, so past the
        // threshold is a larger viewport y. Going up, they sink, and past is a smaller one.
        const float beyond = c.mode == StreetMode::STREET_DOWN ? 0.1f : -0.1f;
        // The previous case's routine would otherwise go on running beside the new one and move
        // rows too.
        manager->StopAllRoutines();
        manager->streetMode = c.mode;
        // The cursors name the pair and the tile the routine looks at next. The last case left
        // them at 1, while the rows placed below are at index 0.
        manager->verticalWallIndex = 0;
        manager->verticalListLandIndex = 0;
        player->isPlayer = c.onFoot;
        // Just short of the threshold: the first pass, at once, moves nothing.
        MovePair(0, GroundZAtViewportY(c.threshold - beyond));
        manager->verticalListLand[0]->transform()->SetPosition(
            {0.0f, 0.0f, GroundZAtViewportY(c.threshold - beyond)});
        manager->StartRoutine(manager->CheckAndMoveWall_Z_AndLand_Z());
        EXPECT_EQ(manager->verticalWallIndex, 0);
        EXPECT_EQ(manager->verticalListLandIndex, 0);
        // Just past it: the next pass, half a second on, moves the pair and the tile.
        MovePair(0, GroundZAtViewportY(c.threshold + beyond));
        manager->verticalListLand[0]->transform()->SetPosition(
            {0.0f, 0.0f, GroundZAtViewportY(c.threshold + beyond)});
        // Half a second is 30 frames here. After 29 the second pass must not have come yet; two
        // more frames carry the clock past it, with one to spare for rounding.
        Frames(29);
        EXPECT_EQ(manager->verticalWallIndex, 0);
        Frames(2);
        EXPECT_EQ(manager->verticalWallIndex, 1);
        EXPECT_EQ(manager->verticalListLandIndex, 1);
    }
}

TEST_F(RecyclerTest, ThresholdsOfTheHorizontalRecyclerByDirectionAndFoot) {
    const struct {
        StreetMode mode;
        bool onFoot;
        float threshold;
    } cases[] = {
        {StreetMode::STREET_RIGHT, true, recycle.right.onFoot},
        {StreetMode::STREET_RIGHT, false, recycle.right.driving},
        {StreetMode::STREET_LEFT, true, recycle.left.onFoot},
        {StreetMode::STREET_LEFT, false, recycle.left.driving},
    };
    // The second row stays at mid-screen throughout; the cases move only the first.
    LayHorizontalRows(GroundXAtViewportX(0.5f));
    manager->nextUpWallPosition = {GroundXAtViewportX(0.5f), 0.0f, UpWallZ()};
    manager->nextDownWallPosition = {GroundXAtViewportX(0.5f), 0.0f, DownWallZ()};
    manager->nextLandPosition = {GroundXAtViewportX(0.5f), 0.0f, 0.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)) + (c.onFoot ? " on foot" : " driving"));
        // The sideways form of the vertical rule: going right, rows left behind drift to smaller
        // viewport x, going left to larger.
        const float beyond = c.mode == StreetMode::STREET_LEFT ? 0.1f : -0.1f;
        manager->StopAllRoutines();
        manager->streetMode = c.mode;
        manager->horizontalListIndex = 0;
        manager->horizontalListLandIndex = 0;
        player->isPlayer = c.onFoot;
        // Puts the first wall pair and the first tile at one viewport x, so both cursors are
        // tested by the same step.
        auto place = [&](float vx) {
            const float x = GroundXAtViewportX(vx);
            manager->listUpWall[0]->transform()->SetPosition({x, 0.0f, UpWallZ()});
            manager->listDownWall[0]->transform()->SetPosition({x, 0.0f, DownWallZ()});
            manager->horizontalListLand[0]->transform()->SetPosition({x, 0.0f, 0.0f});
        };
        place(c.threshold - beyond);
        manager->StartRoutine(manager->CheckAndMoveWall_X_AndLand_X());
        EXPECT_EQ(manager->horizontalListIndex, 0);
        place(c.threshold + beyond);
        Frames(31);
        EXPECT_EQ(manager->horizontalListIndex, 1);
        EXPECT_EQ(manager->horizontalListLandIndex, 1);
    }
}

// The routine picks its threshold once, when it starts. The player's state is switched between the
// first pass and the second to show that later passes do not read it again.
TEST_F(RecyclerTest, TheThresholdStaysAsChosenWhenThePlayerBoardsOrLeaves) {
    // Past the on-foot threshold but short of the driving one, so whether the pair moves tells
    // which of the two was used.
    const float between = (recycle.down.onFoot + recycle.down.driving) / 2.0f;
    const struct {
        bool onFootAtStart;
        float viewportY;
        bool moved;
    } cases[] = {
        {true, between, true},    // boarded after the start: still the on-foot threshold
        {false, between, false},  // left the vehicle after the start: still the driving one
        {false, recycle.down.driving + 0.1f, true},
    };
    LayVerticalRows(GroundZAtViewportY(0.5f));
    NextVerticalPositionsAt(GroundZAtViewportY(0.5f));
    manager->streetMode = StreetMode::STREET_DOWN;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewportY);
        manager->StopAllRoutines();
        manager->verticalWallIndex = 0;
        // The pair waits at the top edge of the screen while the routine starts, so that the
        // decision under test falls to the second pass.
        MovePair(0, GroundZAtViewportY(1.0f));
        player->isPlayer = c.onFootAtStart;
        manager->StartRoutine(manager->CheckAndMoveWall_Z_AndLand_Z());
        // Must come after StartRoutine: set earlier, it would choose the threshold itself.
        player->isPlayer = !c.onFootAtStart;
        MovePair(0, GroundZAtViewportY(c.viewportY));
        Frames(31);
        EXPECT_EQ(manager->verticalWallIndex, c.moved ? 1 : 0);
    }
}

TEST_F(RecyclerTest, EachPassMovesAtMostOnePairAndOneTile) {
    const float past = GroundZAtViewportY(recycle.down.onFoot + 0.3f);
    // Both pairs and both tiles are past the threshold from the start, so a pass that did not stop
    // after one would move them together.
    LayVerticalRows(past);
    const float ahead = GroundZAtViewportY(0.2f);
    NextVerticalPositionsAt(ahead);

    manager->StartRoutine(manager->CheckAndMoveWall_Z_AndLand_Z());
    EXPECT_EQ(manager->verticalWallIndex, 1);
    EXPECT_EQ(manager->verticalListLandIndex, 1);
    EXPECT_NEAR(manager->listLeftWall[0]->transform()->position().z, ahead, 1e-3f);
    EXPECT_NEAR(manager->listLeftWall[1]->transform()->position().z, past, 1e-3f);
    // The moved pair is dressed again, and the rows step on down the street.
    EXPECT_EQ(ChildrenTagged(manager->listLeftWall[0], "House").size(), 4u);
    EXPECT_EQ(ChildrenTagged(manager->listLeftWall[0], "Zombie").size(), 1u);
    // Down the street is towards smaller z, so the next slots go down by one wall length and one
    // tile length. The walls and the land step separately, each by its own size.
    EXPECT_NEAR(manager->nextLeftWallPosition.z, ahead - manager->wallSize, 1e-3f);
    EXPECT_NEAR(manager->nextLandPosition.z, ahead - manager->yLandSize, 1e-3f);

    Frames(31);  // the second pass moves the second pair and tile, and the cursors wrap
    EXPECT_EQ(manager->verticalWallIndex, 0);
    EXPECT_EQ(manager->verticalListLandIndex, 0);
    // The second pair lands one wall length beyond the first, in the slot the first move left
    // ready.
    EXPECT_NEAR(manager->listLeftWall[1]->transform()->position().z, ahead - manager->wallSize,
                1e-3f);

    Frames(31);  // everything is on screen or below: nothing moves
    EXPECT_EQ(manager->verticalWallIndex, 0);
    // The cursor has wrapped to the first pair, which now stands at viewport y 0.2, well short of
    // the threshold.
    EXPECT_NEAR(manager->listLeftWall[0]->transform()->position().z, ahead, 1e-3f);
}

TEST_F(RecyclerTest, TheStartAreaIsHiddenOnceWellAboveTheScreen) {
    manager->mainHouse = world().CreateGameObject("MainHouse");
    manager->verticalFirstLand = world().CreateGameObject("FirstLand");
    manager->verticalFirstLand->CreateChild("StartLine");
    // Puts an object on the road centre at viewport height `vy`, so each threshold can be
    // approached from 0.05 on either side.
    auto at = [&](GameObject* obj, float vy) {
        obj->transform()->SetPosition({VerticalRoadCentre(), 0.0f, GroundZAtViewportY(vy)});
    };
    const StreetTable::StartArea& area = tuning.street.table.startArea;
    at(manager->mainHouse, area.mainHouseViewportY - 0.05f);
    at(manager->verticalFirstLand, area.mainHouseViewportY - 0.05f);
    manager->StartRoutine(manager->CheckSantaHouseAndVerticalFirstLand());
    Frames(1);
    EXPECT_TRUE(manager->mainHouse->activeSelf());
    // One routine watches both objects; it has to outlive the hiding of the house to hide the
    // first tile later.
    const size_t running = manager->RunningRoutineCount();
    EXPECT_EQ(running, 1u);

    at(manager->mainHouse, area.mainHouseViewportY + 0.05f);
    at(manager->verticalFirstLand, area.firstLandViewportY - 0.05f);
    // One frame is enough, as this routine looks again on the next frame and not half a second
    // later like the recyclers.
    Frames(1);
    EXPECT_FALSE(manager->mainHouse->activeSelf());
    EXPECT_TRUE(manager->verticalFirstLand->activeSelf());

    at(manager->verticalFirstLand, area.firstLandViewportY + 0.05f);
    Frames(1);
    EXPECT_FALSE(manager->verticalFirstLand->activeSelf());
    // With both objects hidden the routine ends by itself.
    EXPECT_EQ(manager->RunningRoutineCount(), 0u);
}

}  // namespace
