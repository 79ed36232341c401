// A whole session played by keys alone through the real scene: the focus ring, Enter, Space and
// the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"
#include "ui/UIManager.h"

namespace {

using engine::KeyCode;

class MenuKeysScenarioTest : public gametest::SceneTest {
  protected:
    void Key(KeyCode key) {
        engine::InputEvent e;
        e.type = engine::InputEventType::Key;
        e.key = key;
        session->input().Push(e);
        Frames(1);
    }
    void BackKey() {
        engine::InputEvent e;
        e.type = engine::InputEventType::Back;
        session->input().Push(e);
        Frames(1);
    }
    std::string Focused() {
        engine::Button* b = session->focus().Focused();
        return b ? b->gameObject()->name : "none";
    }
    bool Shows(const std::string& element) {
        const std::vector<std::string> visible = manager().uiManager->VisibleElements();
        return std::find(visible.begin(), visible.end(), element) != visible.end();
    }
    // Frames until `done` holds, at most `seconds` of game time.
    template <class Done>
    bool Until(double seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Tab round the screen until the ring is on `name`, as a player watching the ring would.
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 16 && Focused() != name; ++i) Key(KeyCode::Tab);
        return Focused() == name;
    }
    bool GameOverCardUp() {
        return manager().GameState() == GameState::GameOver && Shows("shareUI") &&
               Focused() != "none";
    }
};

TEST_F(MenuKeysScenarioTest, TitlePlayDeathRetryAndSettingsByKeysAlone) {
    StartSession();
    Frames(5);
    EXPECT_EQ(Focused(), "PlayBtn");

    // A first start: Space presses PLAY, which opens the how-to-play panel, and does not steer.
    Key(KeyCode::Space);
    EXPECT_TRUE(Shows("instruction"));
    EXPECT_FALSE(manager().playerController->isLeftSpeed);
    EXPECT_EQ(Focused(), "GotItBtn");
    Key(KeyCode::Enter);
    EXPECT_EQ(manager().GameState(), GameState::Playing);

    // In play the menus let go of the keys: no ring, and Space steers.
    EXPECT_EQ(Focused(), "none");
    Frames(10);
    Key(KeyCode::Space);
    EXPECT_TRUE(manager().playerController->isLeftSpeed);

    ASSERT_TRUE(Until(15.0, [&] { return GameOverCardUp(); })) << "no game-over card";
    // A fresh install's first run is a new best: the leaderboard opens over the card, its CLOSE
    // holds the ring, and closing it gives the ring back to the card.
    ASSERT_TRUE(Until(0.5, [&] { return Shows("leaderboardUI"); })) << "no leaderboard";
    EXPECT_EQ(Focused(), "CloseLeaderboardBtn");
    Key(KeyCode::Enter);
    EXPECT_FALSE(Shows("leaderboardUI"));
    EXPECT_EQ(Focused(), "RetryBtn");
    const int loadsBefore = loads();
    Key(KeyCode::Enter);
    ASSERT_TRUE(Until(2.0, [&] {
        return loads() == loadsBefore + 1 && manager().GameState() == GameState::Playing;
    })) << "RETRY did not start a new run";

    ASSERT_TRUE(Until(15.0, [&] { return GameOverCardUp(); })) << "no second game-over card";
    // Another new best opens the leaderboard again; the back key closes it.
    if (Until(0.5, [&] { return Shows("leaderboardUI"); })) BackKey();
    ASSERT_FALSE(Shows("leaderboardUI"));
    ASSERT_TRUE(TabTo("SettingsBtn"));
    Key(KeyCode::Enter);
    EXPECT_TRUE(Shows("settingsUI"));
    // The panel holds the ring; the screen under its backdrop is out of reach.
    EXPECT_EQ(Focused(), "CloseBtn");
    EXPECT_FALSE(TabTo("RetryBtn"));
    ASSERT_TRUE(TabTo("CloseBtn"));
    Key(KeyCode::Space);
    EXPECT_FALSE(Shows("settingsUI"));
    // Back on the game-over screen, on the button that opened the panel.
    EXPECT_EQ(Focused(), "SettingsBtn");
    EXPECT_EQ(manager().GameState(), GameState::GameOver);

    // The back key closes the panel on top and asks nothing while one is open.
    Key(KeyCode::Enter);
    ASSERT_TRUE(Shows("settingsUI"));
    BackKey();
    EXPECT_FALSE(Shows("settingsUI"));
    EXPECT_FALSE(Shows("exitDialog"));
    EXPECT_EQ(Focused(), "SettingsBtn");
}

}  // namespace
