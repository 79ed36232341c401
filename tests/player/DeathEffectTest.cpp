// The hit at the moment of death in the real scene: debris bursts and falls, the runner is
// knocked over, the screen flashes, and all of it is still there when the game-over card arrives
// and gone a little later.
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "player/DeathEffect.h"
#include "tests/player/ContactFixture.h"
#include "ui/HitFlash.h"

namespace {

class DeathEffectTest : public contacttest::ContactTest {
  protected:
    DeathEffect& effect() {
        auto* found = engine::CurrentWorld().FindObjectOfType<DeathEffect>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    HitFlash& flash() {
        auto* found = engine::CurrentWorld().FindObjectOfType<HitFlash>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    std::vector<engine::GameObject*> ShownPieces() {
        std::vector<engine::GameObject*> shown;
        engine::Transform* root = effect().transform();
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* piece = root->GetChild(i)->gameObject();
            if (piece->activeInHierarchy()) shown.push_back(piece);
        }
        return shown;
    }
    bool FlashShows() {
        const engine::Image* image = flash().image;
        return image != nullptr && image->gameObject()->activeInHierarchy() &&
               image->color.w > 0.0f;
    }
    bool CardShows() { return manager().uiManager->shareUI->activeInHierarchy(); }
};

TEST_F(DeathEffectTest, ABiteBurstsKnocksTheRunnerOverAndFlashesThenAllButTheFallenRunnerGoes) {
    ASSERT_TRUE(ShownPieces().empty());
    ASSERT_FALSE(FlashShows());
    const engine::Vector3 standing = PlayerPosition();

    ZombieAhead({0.0f, 0.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(player().isDead);
    EXPECT_FALSE(ShownPieces().empty());
    EXPECT_TRUE(FlashShows());

    // A tenth of a second on, the pieces fly out from where the runner stood, above the road.
    Seconds(0.1);
    float highest = 0.0f;
    float farthest = 0.0f;
    for (const engine::GameObject* piece : ShownPieces()) {
        const engine::Vector3 p = piece->transform()->position();
        highest = std::max(highest, p.y);
        farthest = std::max(farthest, glm::length(glm::vec2(p.x - standing.x, p.z - standing.z)));
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_GT(farthest, 0.3f);
    EXPECT_LT(farthest, 3.0f);

    // Knocked backwards: the figure's up leans far from the world's.
    Seconds(0.3);
    const engine::Vector3 up = player().main->transform()->up();
    EXPECT_LT(glm::dot(up, engine::Vec3::up), 0.5f);

    // The card arrives over a burst that is still there.
    while (!CardShows() && Now() < 10.0) Frames(1);
    ASSERT_TRUE(CardShows());
    EXPECT_FALSE(ShownPieces().empty());

    Seconds(2.5);
    EXPECT_TRUE(ShownPieces().empty());
    EXPECT_FALSE(FlashShows());
    EXPECT_FALSE(effect().Playing());
    // The runner stays down.
    EXPECT_LT(glm::dot(player().main->transform()->up(), engine::Vec3::up), 0.5f);
}

TEST_F(DeathEffectTest, ARunnerThatLeftTheScreenBurstsAtTheSideItLeftBy) {
    player().SetPlayerBox(false);
    PlaceAtViewport(1.2f, 0.66f);
    Frames(1);
    ASSERT_EQ(player().deathCause, DeathCause::EDGE);
    const std::vector<engine::GameObject*> shown = ShownPieces();
    ASSERT_FALSE(shown.empty());
    const engine::Vector3 seen =
        engine::Camera::main()->WorldToViewportPoint(shown.front()->transform()->position());
    EXPECT_GT(seen.x, 0.85f);
    EXPECT_LT(seen.x, 1.0f);
    // Off the screen there is nothing to knock over.
    EXPECT_GT(glm::dot(player().main->transform()->up(), engine::Vec3::up), 0.99f);
}

}  // namespace
