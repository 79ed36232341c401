// The leaderboard display drawn by the game, over the desktop's platform in the real scene:
// a new best opens it with that run on top, RANKING opens it from the title, and its button and
// the back key close it.
#include <gtest/gtest.h>

#include <string>

#include "common/LocalGameServices.h"
#include "engine/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "tests/game/SceneFixture.h"
#include "ui/ConfirmDialog.h"
#include "ui/LeaderboardUIController.h"
#include "ui/ScoreManager.h"
#include "ui/UIManager.h"

namespace {

// Checks the leaderboard display from three sides: a new best that opens it, the named operations
// and the back key that open and close it, and the static functions that turn runs into text. A
// column is one text with a line break between rows, so FirstLine cuts out the top row; without a
// break, find gives npos and the whole text comes back.
std::string FirstLine(const engine::Text* text) {
    return text->text.substr(0, text->text.find('\n'));
}

class LeaderboardUIControllerTest : public gametest::SceneTest {
  protected:
    UIManager& ui() { return *manager().uiManager; }
    LeaderboardUIController& board() { return *ui().leaderboardUIController; }
};

TEST_F(LeaderboardUIControllerTest, ANewBestOpensTheBoardWithThatRunOnTop) {
    StartPlaying(5);
    ScoreManager::Instance()->AddScore(321);
    manager().GameOver();
    // Closed at 0.5 seconds and open by 0.7: the two checks bracket the moment of opening.
    Seconds(0.5);
    EXPECT_FALSE(board().IsOpen());
    Seconds(0.2);  // the capture, then the report's answer a frame later
    ASSERT_TRUE(board().IsOpen());
    const std::string player = LocalGameServices::DesktopUserName();
    EXPECT_EQ(FirstLine(board().allTime.left), "1. " + player);
    EXPECT_EQ(FirstLine(board().allTime.right), "321");
    // A dash is what Fill writes for a run without a character, as the list test below shows.
    EXPECT_NE(FirstLine(board().allTime.middle), "-") << "the run's character";
    EXPECT_EQ(FirstLine(board().today.right), "321");
    EXPECT_EQ(FirstLine(board().ownLatest.right), "321");
    EXPECT_EQ(board().rankText->text, player + ": RANK #1");
}

TEST_F(LeaderboardUIControllerTest, RankingOpensItFromTheTitleAndItsButtonOrTheBackKeyClosesIt) {
    StartSession();
    Frames(2);
    ASSERT_TRUE(session->RunUiOperation("ShowLeaderboardUI"));
    ASSERT_TRUE(board().IsOpen());
    EXPECT_EQ(board().allTime.left->text, "No runs yet");
    ASSERT_TRUE(session->RunUiOperation("HideLeaderboardUI"));
    EXPECT_FALSE(board().IsOpen());

    ASSERT_TRUE(session->RunUiOperation("ShowLeaderboardUI"));
    engine::InputEvent back;
    back.type = engine::InputEventType::Back;
    // Pushing only queues the event; the frame that follows handles it.
    session->input().Push(back);
    Frames(1);
    EXPECT_FALSE(board().IsOpen());
    EXPECT_FALSE(ui().confirmDialog->IsOpen()) << "the back key closed the board and no more";
}

TEST_F(LeaderboardUIControllerTest, TheListsShowPlacesPlayersCharactersAndLocalTimes) {
    LeaderboardUIController::Columns columns;
    engine::Text left, middle, right;
    columns.left = &left;
    columns.middle = &middle;
    columns.right = &right;
    const int64_t noonUtc = engine::Ticks::FromCivil({2024, 3, 5, 12, 0, 0, 0});
    // A tick is a ten-millionth of a second, so the second run is 61 seconds later, at 12:01:01.
    const std::vector<LeaderboardView::Run> runs = {{"ana", 900, "Nurse", noonUtc},
                                                    {"bo", 40, "", noonUtc + 61 * 10'000'000LL}};
    // The flag chooses the left column: true gives places and players, false gives times. The last
    // argument is the local offset in seconds, so 3600 turns 12:01:01 into 13:01, with the seconds
    // dropped.
    LeaderboardUIController::Fill(columns, runs, true, 3600);
    EXPECT_EQ(left.text, "1. ana\n2. bo");
    EXPECT_EQ(middle.text, "Nurse\n-");
    EXPECT_EQ(right.text, "900\n40");
    LeaderboardUIController::Fill(columns, runs, false, 3600);
    EXPECT_EQ(left.text, "2024-03-05 13:00\n2024-03-05 13:01");

    // One view is filled step by step to reach each wording: no player, a player without a rank,
    // then both.
    LeaderboardView view;
    EXPECT_EQ(LeaderboardUIController::RankLine(view),
              "Not signed in: your runs are not on the board");
    view.player = "ana";
    EXPECT_EQ(LeaderboardUIController::RankLine(view), "ana: no run on the board yet");
    view.rank = 4;
    EXPECT_EQ(LeaderboardUIController::RankLine(view), "ana: RANK #4");
}

}  // namespace
