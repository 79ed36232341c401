// The zombie pool's search for a free object, its cursor, and its bookkeeping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "game/GameObjectPool.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;

// Checks how a pool hands out inactive objects, on three-object pools with chosen activity. A
// search reads activity from the objects themselves and moves only the pool's cursor, so the taker
// must activate what it receives before the next search can move on. The remaining tests cover
// empty pools and slots, lookup by index, and the parenting and counting done when objects are
// added or removed.
class GameObjectPoolTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        container = world().CreateGameObject("ZombieManager");
    }
    // A pool of `n` objects whose activity is given by `active` (missing entries are inactive).
    GameObjectPool MakePool(int n, std::vector<bool> active) {
        GameObjectPool pool(container);
        for (int i = 0; i < n; ++i) {
            GameObject* obj = world().CreateGameObject("Zombie" + std::to_string(i + 1));
            // The size check comes first, so a short list is never read past its end; an empty
            // list makes every object inactive.
            obj->SetActive(static_cast<size_t>(i) < active.size() &&
                           active[static_cast<size_t>(i)]);
            pool.AddGameObject(obj);
        }
        return pool;
    }

    GameObject* container = nullptr;
};

TEST_F(GameObjectPoolTest, SearchStartsAtTheCursorWrapsOnceAndStaysOnWhatItHandsOut) {
    struct Case {
        const char* what;
        std::vector<bool> active;
        int cursor;
        bool found;
        int index;  // of the object handed out
        int cursorAfter;
    };
    // In the wrapping case the cursor starts at 1: objects 1 and 2 are busy, so the search goes on
    // to 0 and leaves the cursor there. A failed search leaves the cursor where it started.
    const Case cases[] = {
        {"the cursor's object is busy, the next is free", {false, true, false}, 1, true, 2, 2},
        {"the cursor's own object is free", {true, false, true}, 1, true, 1, 1},
        {"the search wraps past the end", {false, true, true}, 1, true, 0, 0},
        {"every object busy", {true, true, true}, 1, false, -1, 1},
        {"every object busy, cursor at 0", {true, true, true}, 0, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObjectPool pool = MakePool(3, c.active);
        pool.poolNowIndex = c.cursor;
        GameObject* obj = container;  // must be overwritten
        EXPECT_EQ(pool.NextGameObject(obj), c.found);
        // The -1 of the failing cases is never used as an index, because the null branch is taken
        // first.
        EXPECT_EQ(obj, c.found ? pool.pool[static_cast<size_t>(c.index)] : nullptr);
        EXPECT_EQ(pool.GetCurrentPoolNowIndex(), c.cursorAfter);
    }
}

TEST_F(GameObjectPoolTest, TheNextSearchMovesOnOnceTheTakerActivatesItsObject) {
    GameObjectPool pool = MakePool(3, {});
    GameObject* first = nullptr;
    ASSERT_TRUE(pool.NextGameObject(first));
    EXPECT_EQ(first, pool.pool[0]);
    GameObject* again = nullptr;
    ASSERT_TRUE(pool.NextGameObject(again));
    EXPECT_EQ(again, first) << "the pool never activates anything itself";

    first->SetActive(true);
    GameObject* second = nullptr;
    ASSERT_TRUE(pool.NextGameObject(second));
    EXPECT_EQ(second, pool.pool[1]);
    EXPECT_EQ(pool.GetCurrentPoolNowIndex(), 1);
}

TEST_F(GameObjectPoolTest, AnEmptyPoolOrAnEmptySlotGivesNothing) {
    GameObjectPool empty(container);
    GameObject* obj = container;
    EXPECT_FALSE(empty.NextGameObject(obj));
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(empty.lastIndex(), 0);

    GameObjectPool pool = MakePool(2, {true, true});
    // The search must step over the null at the cursor, then find object 0 busy and fail.
    pool.GetPoolList()[1] = nullptr;  // the list is shared: a hole made through it
    pool.poolNowIndex = 1;
    obj = container;
    EXPECT_FALSE(pool.NextGameObject(obj));
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(pool.GetCurrentPoolNowIndex(), 1);

    EXPECT_FALSE(pool.GetObject(1, obj));
    EXPECT_FALSE(pool.GetObject(2, obj));
    EXPECT_FALSE(pool.GetObject(-1, obj));
    // Object 0 is active, yet it is returned: lookup by index ignores activity, unlike the search.
    ASSERT_TRUE(pool.GetObject(0, obj));
    EXPECT_EQ(obj, pool.pool[0]);
}

TEST_F(GameObjectPoolTest, AddingParentsUnderTheContainerKeepingTheWorldPositionAndRemovingCounts) {
    // The container stands off the origin so that a kept local position would show: the object
    // would end up at (11, 2, -2).
    container->transform()->SetPosition({10.0f, 0.0f, -5.0f});
    GameObjectPool pool(container);
    GameObject* obj = world().CreateGameObject("Zombie1");
    obj->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    pool.AddGameObject(obj);
    EXPECT_EQ(obj->parent(), container);
    EXPECT_EQ(obj->transform()->position(), engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pool.count, 1);
    // With one object this is 1, and 0 for an empty pool, so here it equals the count, not the
    // last valid index.
    EXPECT_EQ(pool.lastIndex(), 1);

    GameObject* stranger = world().CreateGameObject("Stranger");
    pool.RemoveGameObject(stranger);
    EXPECT_EQ(pool.count, 1) << "removing what was never pooled changes nothing";
    pool.RemoveGameObject(obj);
    EXPECT_EQ(pool.count, 0);
    EXPECT_TRUE(pool.pool.empty());
}

}  // namespace
