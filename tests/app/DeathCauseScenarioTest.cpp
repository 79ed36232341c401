// Every way a run ends, through the real scene headless: the game-over card says it in words.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "tests/player/ContactFixture.h"

namespace {

struct Ending {
    DeathCause cause;
    const char* words;
};

class DeathCauseScenarioTest : public contacttest::ContactTest,
                               public ::testing::WithParamInterface<Ending> {
  protected:
    // The card's line under its title, as drawn; empty while the card is not up.
    std::string CardCause() {
        const engine::GameObject* card = manager().uiManager->shareUI;
        if (card == nullptr || !card->activeInHierarchy()) return {};
        for (const engine::Text* text : card->GetComponentsInChildren<engine::Text>()) {
            if (text->gameObject()->name == "CauseText" && text->gameObject()->activeInHierarchy())
                return text->text;
        }
        return "(no cause line on the card)";
    }

    // Steps until the card is up, at most `seconds`.
    std::string WaitForCard(double seconds) {
        for (double end = Now() + seconds; Now() < end; Frames(1)) {
            if (const std::string cause = CardCause(); !cause.empty()) return cause;
        }
        return {};
    }

    void Kill(DeathCause cause) {
        switch (cause) {
            case DeathCause::ZOMBIE:
                ZombieAhead({0.0f, 0.0f, 0.0f});
                break;
            case DeathCause::OBSTACLE:
                Thing("Obstacle", "WreckSmallCar", {0.0f, 0.0f, 0.0f});
                break;
            case DeathCause::HOUSE:
                Thing("House", "House", {0.0f, 0.0f, 0.0f});
                break;
            case DeathCause::VEHICLE_HOUSE:
                Drive("SmallCar");
                // The vehicle's own box comes on 0.2 s after boarding.
                Seconds(0.3);
                ASSERT_FALSE(player().isDead);
                Thing("House", "House", {0.0f, 0.0f, 0.0f});
                break;
            case DeathCause::EDGE:
                // Without its box the runner meets nothing on its way off the screen.
                player().SetPlayerBox(false);
                PlaceAtViewport(1.2f, 0.66f);
                break;
            case DeathCause::NONE:
                ASSERT_TRUE(session->RunUiOperation("EndGame"));
                break;
        }
    }
};

TEST_P(DeathCauseScenarioTest, TheGameOverCardSaysWhatEndedTheRun) {
    const DeathCause cause = GetParam().cause;
    Kill(cause);
    Frames(2);
    EXPECT_EQ(manager().GameState(), GameState::GameOver);
    EXPECT_EQ(player().deathCause, cause);
    EXPECT_EQ(player().isDead, cause != DeathCause::NONE);

    // The card comes up after the capture, at least half a second after the end.
    const double over = Now();
    const std::string said = WaitForCard(5.0);
    EXPECT_GE(Now() - over, 0.45);
    EXPECT_EQ(said, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Causes, DeathCauseScenarioTest,
                         ::testing::Values(Ending{DeathCause::ZOMBIE, "Bitten by a zombie"},
                                           Ending{DeathCause::OBSTACLE, "Crashed into a wreck"},
                                           Ending{DeathCause::HOUSE, "Ran into a house"},
                                           Ending{DeathCause::VEHICLE_HOUSE, "Drove into a house"},
                                           Ending{DeathCause::EDGE, "Left the street"},
                                           Ending{DeathCause::NONE, "You ended the run"}),
                         [](const ::testing::TestParamInfo<Ending>& ending) {
                             return std::string(ToString(ending.param.cause));
                         });

}  // namespace
