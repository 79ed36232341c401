// The per-frame street update in the real scene: a street's end, the corner's place, the turn's
// direction, and the time score.
#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"
#include "ui/CoinManager.h"
#include "ui/ScoreManager.h"

namespace {

class StreetUpdateTest : public gametest::SceneTest {
  protected:
    void StartPlaying(uint64_t seed = 1) {
        SceneTest::StartPlaying(seed);
        // The test moves the runner itself; a stopped runner neither moves nor dies at the edge.
        player().stop = true;
    }
    PlayerController& player() { return *manager().playerController; }
    void PutPlayerAtZ(float z) {
        engine::Vector3 p = player().transform()->position();
        p.z = z;
        player().transform()->SetPosition(p);
    }
    void PutPlayerAtX(float x) {
        engine::Vector3 p = player().transform()->position();
        p.x = x;
        player().transform()->SetPosition(p);
    }
    engine::Vector3 Marker(engine::GameObject* corner) {
        engine::Transform* t = corner->transform();
        return t->GetChild(t->childCount() - 1)->position();
    }
};

TEST_F(StreetUpdateTest,
       ADownStreetClosesInTheFirstFrameBelowItsLengthAndLaysTheCornerBelowTheLastTile) {
    StartPlaying();
    GameManager& m = manager();
    m.downStreetLength = 250.0f;
    const float start = m.playerPointPos.y;
    PutPlayerAtZ(start - 249.9f);
    Frames(1);
    EXPECT_TRUE(m.isLoadingLand);
    EXPECT_NEAR(m.totalDistance, 249.9f, 1e-3f);

    // The corner goes where the tile laid last stood (or the next tile would go, when the tile
    // cursor has just wrapped), moved by the table's offset.
    const float cornerBase =
        m.verticalListLandIndex != 0
            ? m.verticalListLand[static_cast<size_t>(m.verticalListLandIndex - 1)]
                  ->transform()
                  ->position()
                  .z
            : m.nextLandPosition.z;
    PutPlayerAtZ(start - 250.1f);
    Frames(1);
    EXPECT_FALSE(m.isLoadingLand);
    EXPECT_TRUE(m.horizontalFirstLand->activeSelf());
    EXPECT_NEAR(m.horizontalFirstLand->transform()->position().z,
                cornerBase + m.streetTable.downEnd.cornerZ, 1e-3f);
}

TEST_F(StreetUpdateTest, DrivingNeitherEndsNorTurnsTheStreet) {
    StartPlaying();
    GameManager& m = manager();
    player().isPlayer = false;
    PutPlayerAtZ(m.playerPointPos.y - m.downStreetLength - 50.0f);
    Frames(3);
    EXPECT_TRUE(m.isLoadingLand);
    player().isPlayer = true;
    Frames(1);
    EXPECT_FALSE(m.isLoadingLand) << "closed in the first frame back on foot";
}

TEST_F(StreetUpdateTest, AfterAVerticalStreetTheRunTurnsLeftOrRightAndBothHappen) {
    std::set<StreetMode> seen;
    for (uint64_t seed = 1; seed <= 8 && seen.size() < 2; ++seed) {
        StartPlaying(seed);
        GameManager& m = manager();
        PutPlayerAtZ(m.playerPointPos.y - m.downStreetLength - 1.0f);
        Frames(1);
        ASSERT_FALSE(m.isLoadingLand);
        PutPlayerAtZ(Marker(m.horizontalFirstLand).z - 1.0f);
        Frames(1);
        EXPECT_TRUE(m.isLoadingLand);
        EXPECT_TRUE(m.streetMode == StreetMode::STREET_LEFT ||
                    m.streetMode == StreetMode::STREET_RIGHT);
        EXPECT_NEAR(m.playerPointPos.x, Marker(m.horizontalFirstLand).x, 1e-4f);
        EXPECT_EQ(m.verticalWallIndex, 0);
        seen.insert(m.streetMode);
        session.reset();
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StreetUpdateTest, AfterALeftStreetTheRunAlwaysTurnsDownAndTheWallPairKeepsItsWidth) {
    int lefts = 0;
    for (uint64_t seed = 1; seed <= 12 && lefts < 2; ++seed) {
        StartPlaying(seed);
        GameManager& m = manager();
        PutPlayerAtZ(m.playerPointPos.y - m.downStreetLength - 1.0f);
        Frames(1);
        PutPlayerAtZ(Marker(m.horizontalFirstLand).z - 1.0f);
        Frames(1);
        if (m.streetMode != StreetMode::STREET_LEFT) {
            session.reset();
            continue;
        }
        ++lefts;
        const float start = m.playerPointPos.x;
        PutPlayerAtX(start - m.leftStreetLength - 1.0f);
        Frames(1);
        ASSERT_FALSE(m.isLoadingLand);
        EXPECT_NEAR(engine::EulerAngles(m.verticalDiagonalLand->transform()->rotation()).y, 180.0f,
                    1e-2f);
        PutPlayerAtX(Marker(m.verticalDiagonalLand).x - 1.0f);
        Frames(1);
        EXPECT_EQ(m.streetMode, StreetMode::STREET_DOWN);
        const engine::Vector3 width = m.nextRightWallPosition - m.nextLeftWallPosition;
        // The pair may already have moved on by a row step.
        EXPECT_NEAR(width.x, m.streetTable.pairs.rightWall.x, 0.5f);
        EXPECT_NEAR(width.z, m.streetTable.pairs.rightWall.z, 1e-3f);
        session.reset();
    }
    EXPECT_GE(lefts, 1);
}

TEST_F(StreetUpdateTest, AStreetEndingAfterGameOverDoesNotSwallowTheRestart) {
    StartPlaying();
    GameManager& m = manager();
    m.GameOver();
    m.RestartGame(0.2f);
    // The player on foot still closes the street during game over; the restart must survive it.
    PutPlayerAtZ(m.playerPointPos.y - m.downStreetLength - 1.0f);
    Frames(1);
    ASSERT_FALSE(m.isLoadingLand);
    Seconds(0.5);
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(manager().GameState(), GameState::Playing);
}

TEST_F(StreetUpdateTest, TheTimeScorePaysOnePerPaymentOnFootTwoDrivingAndOnceAPass) {
    StartPlaying();
    ScoreManager* score = ScoreManager::Instance();
    const int coins0 = CoinManager::Instance->Coins();
    const int score0 = score->Score();
    Seconds(2.0);  // two passes a frame: the clock runs at about twice real time
    const int onFoot = score->Score() - score0;
    EXPECT_GE(onFoot, 3);
    EXPECT_LE(onFoot, 5);
    EXPECT_EQ(CoinManager::Instance->Coins() - coins0, onFoot);

    player().isPlayer = false;
    const int before = score->Score();
    session->Step(3.0);  // one long frame: each of its two passes pays once
    EXPECT_EQ(score->Score() - before, 4);
}

}  // namespace
