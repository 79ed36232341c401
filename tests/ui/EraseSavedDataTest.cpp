// ERASE ALL SAVED DATA in the real scene: it asks first, and then the screen and the store agree,
// at once and after the next run.
#include <gtest/gtest.h>

#include <string>

#include "engine/backends/null/RecordingAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/EnvironmentManager.h"
#include "tests/ui/UiSceneFixture.h"
#include "ui/Character.h"
#include "ui/CoinManager.h"
#include "ui/ConfirmDialog.h"
#include "ui/DailyRewardController.h"
#include "ui/HumanManager.h"
#include "ui/ScoreManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {

using State = GameState;

// Drives the settings panel's erase button and its confirm dialog, then compares the places that
// hold player data: the store, the labels on the screen and the live managers. Each test seeds the
// store through StartWithProgress, opens the dialog through PressErase and then answers it, so the
// helpers run in that order. The seed is assigned before StartProgram because the program reads it
// as it starts.
class EraseSavedDataTest : public uitest::UiSceneTest {
  protected:
    // A player well into the game: a best of 106, 880 coins, the second runner bought and
    // chosen, both sound switches off and today's five rewards taken (the clock's day is
    // 2024-03-05).
    void StartWithProgress() {
        // The seeded best, runner and sound switches differ from what the tests expect after an
        // erase (0, the first runner, sound on), so a value that survived would show. Assigning
        // replaces the whole list, so calling this twice in one test starts from the same data.
        storedBefore = {
            {ScoreManager::HIGHSCORE, 106},
            {CoinManager::PPK_COINS, 880},
            {HumanManager::CURRENT_HUMAN_KEY, 1},
            {"Cowboy", 1},
            {UIManager::TUTORIAL_AUTO_DISPLAY_PPK, 1},
            {SoundManager::SOUND_PREF_KEY, 0},
            {SoundManager::MUSIC_PREF_KEY, 0},
            {DailyRewardController::REWARD_OF_WATCH_TIME_PPK, std::string("2024035,5")}};
        StartProgram();
        // These prove the seed was loaded; without them a start that ignored the store would let
        // the erase checks pass for nothing. A failed ASSERT in a helper leaves the helper, not
        // the test.
        ASSERT_EQ(ui().coinText->text, "880");
        ASSERT_EQ(ui().bestScore->text, "106");
        ASSERT_EQ(EnvironmentOwner(), "Cowboy");
    }

    void PressErase() {
        Click(Child(ui().menuButtons, "SettingsBtn"));
        Click(Child(ui().settingsUI, "Panel/ResetDataBtn"));
        ASSERT_TRUE(Visible("eraseDialog"));
    }

    ConfirmDialog& dialog() { return *ui().confirmDialog; }
    std::string EnvironmentOwner() { return manager().currentEnv->character->characterName; }
    int StoredCoins() { return store->GetInt(CoinManager::PPK_COINS, -1); }
};

TEST_F(EraseSavedDataTest, CancelOrTheBackKeyKeepsEverything) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "cancel button");
        StartWithProgress();
        // Taken after the start, so anything the start itself writes already counts as before.
        const auto before = store->AllEntries();
        PressErase();
        EXPECT_EQ(store->AllEntries(), before) << "nothing is erased before the player says yes";
        if (back) {
            PressBack();
        } else {
            Click(dialog().cancelBtn->gameObject());
        }
        Frames(2);
        EXPECT_FALSE(dialog().IsOpen());
        EXPECT_FALSE(session->engine().quitRequested);
        EXPECT_TRUE(Visible("settingsUI")) << "the panel it was asked from stays open";
        EXPECT_EQ(store->AllEntries(), before);
        EXPECT_EQ(ui().coinText->text, "880");
        EXPECT_EQ(ui().bestScore->text, "106");
    }
}

TEST_F(EraseSavedDataTest, YesErasesTheStoreAndWhatTheScreenAndServicesHoldAtOnce) {
    StartWithProgress();
    // The start loads the scene too, so the test compares a difference and not a fixed number.
    const int loadsBefore = loads();
    PressErase();
    Click(dialog().confirmBtn->gameObject());
    Frames(2);

    // Read two frames after the yes, with the scene reloaded, so it also shows that the rebuild
    // wrote nothing back.
    EXPECT_TRUE(store->AllEntries().empty());
    EXPECT_EQ(loads(), loadsBefore + 1) << "the scene is built again for the first runner";
    EXPECT_EQ(manager().GameState(), State::Prepare);
    EXPECT_TRUE(Visible("playBtn"));
    EXPECT_FALSE(Visible("eraseDialog"));
    // An erased player has the starting balance, which need not be zero.
    EXPECT_EQ(ui().coinText->text, std::to_string(CoinManager::Instance->initialCoins));
    EXPECT_EQ(ui().bestScore->text, "0");
    EXPECT_EQ(EnvironmentOwner(), "Runner");
    EXPECT_FALSE(DailyRewardController::Instance()->disable) << "today's count went too";
    EXPECT_FALSE(sounds().IsSoundOff());
    EXPECT_FALSE(sounds().IsMusicOff());
    // The audio device is asked as well, since a switch could read as on while its source stayed
    // muted.
    EXPECT_FALSE(audio().IsMuted(sounds().sfxSource->sourceId()));
    EXPECT_FALSE(audio().IsMuted(bgm()));
}

TEST_F(EraseSavedDataTest, AfterTheNextRunTheStoreHoldsOnlyWhatThatRunEarned) {
    StartWithProgress();
    PressErase();
    Click(dialog().confirmBtn->gameObject());
    Frames(2);

    // A first start again: PLAY opens how-to-play, as it does on a new install.
    Click(ui().playBtn);
    ASSERT_TRUE(Visible("instruction"));
    Click(Child(ui().instruction, "Card/GotItBtn"));
    ASSERT_EQ(manager().GameState(), State::Playing);
    Seconds(1.0);
    EndRun();
    Seconds(1.0);
    ASSERT_EQ(manager().GameState(), State::GameOver);

    const int score = ScoreManager::Instance()->Score();
    const int coins = CoinManager::Instance->Coins();
    EXPECT_LT(score, 106);
    EXPECT_LT(coins, 880) << "the old balance must not come back";
    // A best of 106 still held in memory would show here, because this run scored less.
    EXPECT_EQ(ui().bestScore->text, std::to_string(score));
    EXPECT_EQ(ui().coinText->text, std::to_string(coins));
    EXPECT_EQ(store->GetInt(ScoreManager::HIGHSCORE), score);
    // A run may leave the balance unwritten; StoredCoins would then give -1, so it is compared
    // only when the key exists.
    if (store->HasKey(CoinManager::PPK_COINS)) {
        EXPECT_EQ(StoredCoins(), coins);
    }
    EXPECT_EQ(store->GetInt(HumanManager::CURRENT_HUMAN_KEY), 0);
    EXPECT_FALSE(store->HasKey("Cowboy"));
}

}  // namespace
