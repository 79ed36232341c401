// The screens in the real scene: start, how-to-play, game over, the back key, settings, reward
// button.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/backends/null/FixedLocalClock.h"
#include "engine/clock/Ticks.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"
#include "tests/ui/UiSceneFixture.h"
#include "ui/ConfirmDialog.h"
#include "ui/DailyRewardController.h"
#include "ui/MouseOverDetector.h"
#include "ui/ScoreManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {

using engine::Ticks;
using State = GameState;

// Drives the screens as a player would, with clicks, the back key and scripted input in a real
// session, and checks which named elements are visible, the game's state and what lands in the
// store. A click reaches UIManager, which swaps the screens and starts or holds back the run; the
// end of a run brings the game-over screen after a delay. Stored values and the clock's start time
// must be set before StartProgram. Some tests start the program several times to cover cases or a
// later day.
class UIManagerTest : public uitest::UiSceneTest {
  protected:
    // Needs the how-to-play panel to have been seen already: otherwise the click opens the panel,
    // the state stays Prepare and the assert fails.
    void Play() {
        Click(ui().playBtn);
        ASSERT_EQ(manager().GameState(), State::Playing);
    }
    // Ends the run from the pause card and waits for the game-over screen.
    void EndRunAndWaitForTheScreen() {
        EndRun();
        ASSERT_EQ(manager().GameState(), State::GameOver);
        // The screen comes half a second after the run ends, so one second leaves room for it.
        Seconds(1.0);
        ASSERT_TRUE(Visible("playBtn"));
    }
};

TEST_F(UIManagerTest, TheFirstStartEverOpensHowToPlayAndPlayWaitsUntilItCloses) {
    StartProgram();
    EXPECT_TRUE(Visible("title"));
    EXPECT_TRUE(Visible("playBtn"));
    EXPECT_FALSE(Visible("score"));

    Click(ui().playBtn);
    EXPECT_EQ(manager().GameState(), State::Prepare);
    EXPECT_TRUE(Visible("instruction"));
    EXPECT_TRUE(Visible("score"));  // the game's screen is already up behind the panel
    EXPECT_FALSE(Visible("playBtn"));
    EXPECT_FALSE(Visible("title"));
    // Stored while the panel is still open, so it counts as seen even if the program ends before
    // the panel is closed.
    EXPECT_EQ(store->GetInt(UIManager::TUTORIAL_AUTO_DISPLAY_PPK), 1);

    // Time alone must neither close the panel nor start the run that is waiting behind it.
    Seconds(2.0);
    EXPECT_EQ(manager().GameState(), State::Prepare);

    Click(Child(ui().instruction, "Card/GotItBtn"));
    EXPECT_EQ(manager().GameState(), State::Playing);
    EXPECT_FALSE(Visible("instruction"));
}

TEST_F(UIManagerTest, OnceThePanelHasBeenSeenItOpensOnlyFromItsButtonAndStartPlaysAtOnce) {
    TutorialSeen();
    StartProgram();

    Click(Child(ui().menuButtons, "HowToPlayBtn"));
    EXPECT_TRUE(Visible("instruction"));
    // The same button starts the run when the panel was opened by the play button; here it only
    // closes the panel.
    Click(Child(ui().instruction, "Card/GotItBtn"));
    EXPECT_FALSE(Visible("instruction"));
    EXPECT_EQ(manager().GameState(), State::Prepare)
        << "closing a panel opened by hand starts nothing";

    Click(ui().playBtn);
    EXPECT_EQ(manager().GameState(), State::Playing);
    EXPECT_FALSE(Visible("instruction"));
}

TEST_F(UIManagerTest,
       TheGameOverScreenComesWithTheCaptureAtTheEndOfAFrameHalfASecondAfterTheRunEnds) {
    TutorialSeen();
    StartProgram();
    Play();
    Seconds(1.0);

    // The capture waits for the end of the frame and then shows the screen.
    std::string phaseShown;
    // Negative means not shown yet, so the probe keeps only the first phase that finds the button
    // active.
    double timeShown = -1.0;
    // Set before the run ends. The play button is hidden during a run, so its first sighting
    // belongs to the game-over screen.
    session->engine().phaseProbe = [&](std::string_view phase) {
        if (timeShown < 0.0 && ui().playBtn->activeInHierarchy()) {
            phaseShown = std::string(phase);
            timeShown = Now();
        }
    };
    EndRun();
    const double over = Now();
    ASSERT_EQ(manager().GameState(), State::GameOver);
    EXPECT_FALSE(Visible("shareUI"));
    Seconds(1.0);
    // The probe captures locals of this test by reference, so it is removed before they go away.
    session->engine().phaseProbe = nullptr;

    EXPECT_EQ(phaseShown, "cleanup") << "shown after the frame's end-of-frame waits";
    EXPECT_GE(timeShown - over, 0.5 - 1e-6);
    // The delay may run out within a frame, and the screen then comes at the end of that frame, so
    // up to one frame more than 0.5 s is allowed.
    EXPECT_LE(timeShown - over, 0.5 + DT + 1e-6);
    for (const char* element : {"header", "score", "playBtn", "characterSelectBtn", "menuButtons",
                                "dailyRewardBtn", "shareUI"}) {
        EXPECT_TRUE(Visible(element)) << element;
    }
    EXPECT_FALSE(Visible("title"));
}

TEST_F(UIManagerTest, NewBestScoreShowsExactlyWhenTheRunPassedTheStoredBest) {
    struct Case {
        int storedBest;
        int runScore;
        bool badge;
    };
    // Equalling the stored best is not a new one: 5 against 5 shows no badge, 6 against 5 does.
    // The same holds from nothing, where 0 against 0 shows none and a single point is enough.
    for (const Case c :
         {Case{5, 5, false}, Case{5, 6, true}, Case{0, 0, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "best " << c.storedBest << ", run " << c.runScore);
        // The assignment drops whatever the last case left in the list, so TutorialSeen has to
        // come after it.
        storedBefore = {{ScoreManager::HIGHSCORE, c.storedBest}};
        TutorialSeen();
        StartProgram();
        Play();
        for (int i = 0; i < c.runScore; ++i) ScoreManager::Instance()->AddScore(1);
        EndRunAndWaitForTheScreen();
        EXPECT_EQ(Visible("newBestScore"), c.badge);
    }
}

// RewardLabel is static and needs only the time span, so this test runs without a scene.
TEST(UIManagerRewardLabel, ShowsTheClockPartsOfTheTimeLeft) {
    using namespace std::chrono;
    using Span = DailyRewardController::TimeSpan;
    struct Case {
        Span left;
        const char* label;
    };
    // The parts are cut off, not rounded: 59.9 s shows 59 seconds. The hours are what remains
    // after whole days, so 25 h and 1 s is one day and 01:00:01, and the day is dropped.
    for (const Case& c : {
             Case{duration_cast<Span>(5h + 3min + 9s), "REWARD IN 05:03:09"},
             Case{duration_cast<Span>(6h), "REWARD IN 06:00:00"},
             Case{duration_cast<Span>(25h + 1s), "REWARD IN 01:00:01"},  // days are not shown
             Case{duration_cast<Span>(59s + 900ms), "REWARD IN 00:00:59"},
         }) {
        EXPECT_EQ(UIManager::RewardLabel(c.left), c.label);
    }
}

TEST_F(UIManagerTest, TheRewardButtonCountsDownToItsRewardAndThenOffersIt) {
    const int64_t left = (5 * 3600 + 3 * 60 + 9) * Ticks::PER_SECOND;
    const engine::FixedLocalClock before(clockUtc, clockOffsetSeconds);
    // The stored time is encoded through a clock. This one has the same UTC time and offset as the
    // one the session starts with, so the program finds exactly 5 h 3 min 9 s left.
    const int64_t next =
        DailyRewardController::EncodeLocalTime(before.NowLocalTicks() + left, before);
    storedBefore = {{DailyRewardController::NextRewardTimePPK, std::to_string(next)}};
    StartProgram();

    ASSERT_TRUE(Visible("dailyRewardBtn"));
    EXPECT_EQ(ui().dailyRewardBtnText->text, "REWARD IN 05:03:09");
    engine::Animator& looks = *ui().dailyRewardAnimator;
    // Start-up may already have set the trigger, so the calls are counted from here; while the
    // reward is not ready, every frame adds one.
    const int deactivations =
        looks.CountCalls(engine::AnimatorCall::Kind::SetTrigger, "deactivate");
    Frames(3);
    EXPECT_EQ(looks.CountCalls(engine::AnimatorCall::Kind::SetTrigger, "deactivate"),
              deactivations + 3);

    // Lands exactly on the reward time, so nothing left already counts as ready.
    clock->Advance(left);
    Frames(1);
    EXPECT_EQ(ui().dailyRewardBtnText->text, UIManager::REWARD_READY_LABEL);
    EXPECT_TRUE(looks.IsInState("activate"));
}

TEST_F(UIManagerTest, FiveRewardsInADayHideTheButtonForTheRestOfTheProgramRun) {
    const char* record = DailyRewardController::REWARD_OF_WATCH_TIME_PPK;
    StartProgram();
    DailyRewardController& rewards = *DailyRewardController::Instance();
    rewards.rewardIntervalHours = 1;  // five rewards fit into one afternoon

    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(Visible("dailyRewardBtn"));
        Click(ui().dailyRewardBtn);
        // The record is the day, a comma and the number of rewards taken that day. The click
        // writes it with the count so far, and only GrabDailyReward adds one: in the first round
        // it goes from 2024035,0 to 2024035,1.
        EXPECT_EQ(store->GetString(record), fmt::format("2024035,{}", k - 1));
        ui().GrabDailyReward();  // what the ads wrapper calls when the video closes
        EXPECT_EQ(store->GetString(record), fmt::format("2024035,{}", k));
        // One second past the interval, so that the next reward is ready. Five rounds move the
        // clock by 5 h and 5 s, which has to stay within the same day.
        clock->Advance(Ticks::PER_HOUR + Ticks::PER_SECOND);
        Frames(1);
    }
    // Set by the fifth reward. It holds for as long as the program runs, so the new day further
    // down does not clear it.
    EXPECT_TRUE(rewards.disable);
    EXPECT_FALSE(Visible("dailyRewardBtn"));

    // Past midnight, on the next game-over screen, the button stays away.
    clock->Advance(12 * Ticks::PER_HOUR);
    // The program is already running, so the flag goes straight into the live store; storedBefore
    // would only count at the next start.
    store->SetInt(UIManager::TUTORIAL_AUTO_DISPLAY_PPK, 1);
    Play();
    EndRunAndWaitForTheScreen();
    EXPECT_FALSE(Visible("dailyRewardBtn"));

    // The next program start on the later day brings it back, and the day's count starts anew.
    storedBefore = store->AllEntries();
    // A program start takes its clock from clockUtc, so the advanced time is carried over;
    // otherwise the new start would fall back to the first day.
    clockUtc = clock->NowUtc();
    StartProgram();
    ASSERT_TRUE(Visible("dailyRewardBtn"));
    Click(ui().dailyRewardBtn);
    // The stored day is no longer today, so the click writes the new day with a count of 0 instead
    // of carrying the 5 over.
    EXPECT_EQ(store->GetString(record), "2024036,0");
}

// A counter left at the end of an int (by hand, or by another build) is not wrapped to a
// negative count that would give the day its rewards again.
TEST_F(UIManagerTest, ARewardTakenOnACounterAtTheEndOfAnIntKeepsTheButtonAway) {
    const char* record = DailyRewardController::REWARD_OF_WATCH_TIME_PPK;
    // 2147483647 is the largest 32-bit int. The reward leaves the count there, and since that is
    // above the daily five, the button is switched off.
    storedBefore.push_back({record, std::string("2024035,2147483647")});
    StartProgram();
    ui().GrabDailyReward();
    EXPECT_EQ(store->GetString(record), "2024035,2147483647");
    EXPECT_TRUE(DailyRewardController::Instance()->disable);
    EXPECT_FALSE(Visible("dailyRewardBtn"));
}

TEST_F(UIManagerTest, TheBackKeyAsksBeforeLeavingFromTheStartAndGameOverScreensOnly) {
    struct Case {
        const char* screen;
        bool asks;
    };
    // Each case starts the program anew, so neither an open dialog nor a paused run carries over
    // to the next.
    for (const Case c : {Case{"start", true}, Case{"playing", false}, Case{"game over", true}}) {
        SCOPED_TRACE(c.screen);
        TutorialSeen();
        StartProgram();
        // The game-over case needs a run as well, so only the start screen skips this.
        if (std::string(c.screen) != "start") Play();
        if (std::string(c.screen) == "game over") EndRunAndWaitForTheScreen();
        PressBack();
        Frames(2);
        EXPECT_EQ(Visible("exitDialog"), c.asks);
        EXPECT_FALSE(session->engine().quitRequested);
        if (!c.asks) {
            EXPECT_EQ(manager().GameState(), State::Paused) << "in a run the key pauses";
            // There is no dialog to look at during a run, so the rest applies to the other two
            // screens only.
            continue;
        }
        EXPECT_EQ(ui().confirmDialog->titleText->text, "Exit Game");
        EXPECT_EQ(ui().confirmDialog->messageText->text, "Are you sure you want to exit?");
        EXPECT_EQ(ui().confirmDialog->confirmLabel->text, "Yes");
        EXPECT_EQ(ui().confirmDialog->cancelLabel->text, "No");

        // No and the back key close it and the game goes on; Yes quits.
        Click(ui().confirmDialog->cancelBtn->gameObject());
        EXPECT_FALSE(Visible("exitDialog"));
        // The key works both ways: it opens the dialog when it is closed and closes it when it is
        // open.
        PressBack();
        EXPECT_TRUE(Visible("exitDialog"));
        PressBack();
        EXPECT_FALSE(Visible("exitDialog"));
        // Gives a quit that comes with a delay the time to show up.
        Seconds(1.0);
        EXPECT_FALSE(session->engine().quitRequested);
        // The dialog was closed above, so it is opened once more for the Yes button.
        PressBack();
        Click(ui().confirmDialog->confirmBtn->gameObject());
        EXPECT_TRUE(session->engine().quitRequested);
    }
}

TEST_F(UIManagerTest, TheSettingsPanelShowsTheStoredSwitchesAndTogglesThem) {
    StartProgram();
    Click(Child(ui().menuButtons, "SettingsBtn"));
    ASSERT_TRUE(Visible("settingsUI"));

    // The children are reached by their place in the panel, so adding or moving one in the scene
    // shifts the indices 6, 7 and 8 used here.
    engine::Transform* panel = ui().settingsUI->transform()->GetChild(0);
    EXPECT_FALSE(panel->GetChild(8)->gameObject()->activeSelf());
    const auto position = [&](int i) {
        return panel->GetChild(i)
            ->gameObject()
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition;
    };
    EXPECT_EQ(position(6), engine::Vector2(0.0f, 360.0f));
    EXPECT_EQ(position(7), engine::Vector2(0.0f, 210.0f));

    EXPECT_TRUE(Visible("soundOnBtn"));
    EXPECT_FALSE(Visible("soundOffBtn"));
    // The On button shows the present state, so clicking it switches the sound off and puts the
    // Off button in its place. The music pair works the same way.
    Click(ui().soundOnBtn);
    EXPECT_TRUE(sounds().IsSoundOff());
    EXPECT_TRUE(Visible("soundOffBtn"));
    EXPECT_FALSE(Visible("soundOnBtn"));

    Click(ui().musicOnBtn);
    EXPECT_EQ(store->GetInt(SoundManager::MUSIC_PREF_KEY), SoundManager::MUSIC_OFF);
    EXPECT_TRUE(Visible("musicOffBtn"));
    Click(ui().musicOffBtn);
    EXPECT_FALSE(sounds().IsMusicOff());
    EXPECT_TRUE(Visible("musicOnBtn"));

    Click(Child(ui().settingsUI, "Panel/CloseBtn"));
    EXPECT_FALSE(Visible("settingsUI"));
}

TEST_F(UIManagerTest, TheRunnersButtonSwapsTheCanvasesAndTheCarouselAreaFollowsThePointer) {
    StartProgram();
    Click(ui().characterSelectBtn);
    EXPECT_TRUE(Visible("characterSelectionUI"));
    EXPECT_FALSE(Visible("mainCanvas"));

    engine::GameObject* area = Child(ui().characterSelectionUI, "CarouselArea");
    const MouseOverDetector& detector = *area->GetComponent<MouseOverDetector>();
    const engine::Vector2 p = CentreOf(area);
    // The first number is the frame, counted from here. The pointer goes to the centre of the area
    // and one frame later to y 5 at the same x, which is outside it; the two single frames below
    // look at the detector after each move.
    Script({{0, fmt::format("pointer move {} {}", p.x, p.y)},
            {1, fmt::format("pointer move {} 5", p.x)}});
    Frames(1);
    EXPECT_TRUE(detector.IsMouseOver());
    Frames(1);
    EXPECT_FALSE(detector.IsMouseOver());

    Click(Child(ui().characterSelectionUI, "BackBtn"));
    EXPECT_TRUE(Visible("mainCanvas"));
    EXPECT_FALSE(Visible("characterSelectionUI"));
}

TEST_F(UIManagerTest, EachPointPopsTheScoreAndItSettlesBack) {
    TutorialSeen();
    StartProgram();
    Play();
    // On the game-over screen no time score interrupts the pop.
    EndRunAndWaitForTheScreen();
    // Read after the run has ended, because time adds points during a run and the total would no
    // longer be known.
    const int before = ScoreManager::Instance()->Score();
    ScoreManager::Instance()->AddScore(2);
    Frames(6);
    EXPECT_EQ(ui().score->text, std::to_string(before + 2));
    // Six frames in, the score is still enlarged; half a second later it has to be back at exactly
    // 1, so pops do not add up.
    EXPECT_GT(ui().score->transform()->localScale().x, 1.1f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ui().score->transform()->localScale().x, 1.0f);
}

TEST_F(UIManagerTest, ScriptLinesCallTheOperationsAndTheTraceShowsTheScreens) {
    engine::testing::TempDir dir;
    std::ofstream(dir / "input.txt") << "10 ui ShowSettingsUI\n20 ui HideSettingsUI\n30 ui Jump\n";
    app::Options options;
    options.inputFile = (dir / "input.txt").string();
    options.traceFile = (dir / "trace.jsonl").string();
    StartSession(options);
    Frames(25);
    // Ends the session first, so that the trace file is complete when it is read.
    session.reset();
    EXPECT_TRUE(engine::Debug::Contains("INPUT: line 3"));

    const std::vector<nlohmann::json> lines = testsupport::ReadTrace(dir / "trace.jsonl");
    ASSERT_EQ(lines.size(), 25u);
    // The trace has one line per frame and frames count from 1, so frame 10 is at index 9. The
    // checks below show that a scripted call takes effect within its own frame.
    const auto shows = [&](int frame, const char* element) {
        for (const auto& name : lines[static_cast<size_t>(frame - 1)]["ui_visible"])
            if (name == element) return true;
        return false;
    };
    EXPECT_TRUE(shows(5, "playBtn"));
    EXPECT_FALSE(shows(5, "settingsUI"));
    EXPECT_TRUE(shows(10, "settingsUI"));
    EXPECT_FALSE(shows(20, "settingsUI"));
    // Index 2 is frame 3, when the button is not up yet and the label is null; by frame 16 the
    // label is there.
    EXPECT_TRUE(lines[2]["reward_label"].is_null()) << "the button comes 0.1 s after start-up";
    EXPECT_EQ(lines[15]["reward_label"], UIManager::REWARD_READY_LABEL);
}

}  // namespace
