// A gold piece: the one-second bob, and the rise from wherever a collection catches it.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "player/GoldController.h"
#include "tests/engine/EngineFixture.h"
#include "ui/CoinManager.h"

namespace {

// Steps a gold piece through sixtieths of a second and compares its height with the y of 1 it was
// placed at. SetUp makes the CoinManager's object without its component, so the bob runs with no
// such service. The collection test adds the component before its first frame and expects GoUp to
// end with the piece under it.
class GoldControllerTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->Provide<engine::SettingsStore>(&store);
        coins = world().CreateGameObject("CoinManager");
        engine::GameObject* piece = world().CreateGameObject("Gold");
        piece->transform()->SetPosition({2.0f, 1.0f, 3.0f});
        gold = piece->AddComponent<GoldController>();
    }
    float Height() { return gold->transform()->position().y; }

    engine::MemorySettingsStore store;
    engine::GameObject* coins = nullptr;
    GoldController* gold = nullptr;
};

TEST_F(GoldControllerTest, OneBobLastsASecondHalfUpByPointThreeHalfDown) {
    Frames(1);  // start-up: the first rising step
    float highest = Height();
    double highestAt = 0.0;
    // With the start-up frame these 59 make one second; a top at i = 30 gives 30 / 60 = 0.5.
    for (int i = 1; i < 60; ++i) {
        Frames(1);
        if (Height() > highest) {
            highest = Height();
            highestAt = i / 60.0;
        }
    }
    EXPECT_NEAR(highest, 1.3f, 1e-4f);
    EXPECT_NEAR(highestAt, 0.5, 1.5 / 60.0);
    EXPECT_NEAR(Height(), 1.0f, 1e-4f) << "back down after a second";
    EXPECT_NEAR(gold->transform()->position().x, 2.0f, 1e-6f);
}

TEST_F(GoldControllerTest, CollectedMidBobItRisesFourFromThereTurnsAndIsPutAway) {
    CoinManager* service = coins->AddComponent<CoinManager>();
    Frames(15);
    const float caught = Height();
    // Without a bob under way, a rise from the starting height would pass as well.
    ASSERT_GT(caught, 1.05f);
    gold->GoUp();
    Frames(30);
    EXPECT_NEAR(Height(), caught + 2.0f, 0.1f) << "halfway after half a second";
    // 30 + 31 makes 61 frames, one past the full second of the rise.
    Frames(31);
    EXPECT_FALSE(gold->gameObject()->activeSelf());
    EXPECT_EQ(gold->transform()->parent(), service->transform());
    EXPECT_NEAR(Height(), caught + 4.0f, 1e-3f);
    EXPECT_NEAR(engine::Angle(gold->transform()->forward(), engine::Vec3::back), 0.0f, 0.1f);
}

}  // namespace
