// The program-wide services in the real scene: a first start, surviving reloads, the app's links.
#include <gtest/gtest.h>

#include "engine/backends/null/RecordingUrlOpener.h"
#include "tests/game/SceneFixture.h"
#include "ui/AppInfo.h"
#include "ui/Character.h"
#include "ui/CoinManager.h"
#include "ui/DailyRewardController.h"
#include "ui/HumanManager.h"
#include "ui/ScoreManager.h"
#include "ui/SoundManager.h"
#include "ui/Utilities.h"
#include "ui/VehicleManager.h"

namespace {

using gametest::SceneTest;

// Checks the services that live as long as the program, reached through their static instances:
// what they hold with an empty store, what they take from a filled one, that scene reloads keep
// the same objects, and what the links and the button sound lead to. Stored values have to be in
// storedBefore when StartSession is called, because the services read them while starting. After
// that the tests look at the services directly, at the recorded audio calls and at the recorded
// URLs.
TEST_F(SceneTest, FirstStartWithAnEmptyStore) {
    StartSession();
    Frames(1);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);
    EXPECT_EQ(ScoreManager::Instance()->HighScore(), 0);
    EXPECT_FALSE(ScoreManager::Instance()->HasNewHighScore());
    EXPECT_EQ(CoinManager::Instance->Coins(), CoinManager::Instance->initialCoins);
    // Keeps the check above from passing merely because both sides are 0.
    EXPECT_GT(CoinManager::Instance->initialCoins, 0);
    EXPECT_FALSE(sounds().IsMusicOff());
    EXPECT_FALSE(sounds().IsSoundOff());
    EXPECT_FALSE(audio().IsMuted(bgm()));
    EXPECT_EQ(HumanManager::Instance->CurrentHumanIndex(), 0);
    EXPECT_EQ(VehicleManager::Instance->CurrentVehicleIndex(), 0);
    int owned = 0;
    for (engine::GameObject* human : HumanManager::Instance->humans) {
        const Character* c = human->GetComponent<Character>();
        // With nothing stored, a runner is unlocked exactly when it is free; the total below then
        // shows that just one of them is free.
        EXPECT_EQ(c->IsUnlocked(), c->isFree) << human->name;
        owned += c->IsUnlocked() ? 1 : 0;
    }
    EXPECT_EQ(owned, 1);
    // No reward time is stored yet, and that counts as a reward being ready.
    EXPECT_TRUE(DailyRewardController::Instance()->CanRewardNow());
    EXPECT_FALSE(DailyRewardController::Instance()->disable);
    EXPECT_TRUE(DailyRewardController::Instance()->checkDisable);
    // Start-up writes only the two switches.
    EXPECT_EQ(store->AllEntries(),
              (std::vector<engine::SettingsEntry>{{"MusicPreference", 1}, {"SoundPreference", 1}}));
}

TEST_F(SceneTest, StoredValuesAreReadAtStartUp) {
    storedBefore = {
        {"HIGHSCORE", 42}, {"KORMI_COINS", 7}, {"MusicPreference", 0}, {"SoundPreference", 0}};
    StartSession();
    Frames(1);
    EXPECT_EQ(ScoreManager::Instance()->HighScore(), 42);
    EXPECT_EQ(CoinManager::Instance->Coins(), 7);
    EXPECT_TRUE(audio().IsMuted(bgm()));
    // The one stored sound switch mutes both effect sources, the ordinary and the special one.
    EXPECT_TRUE(audio().IsMuted(sounds().sfxSource->sourceId()));
    EXPECT_TRUE(audio().IsMuted(sounds().specialSfxSource->sourceId()));
    // Music switched off still plays, muted.
    EXPECT_EQ(audio().PlayingClip(bgm()), "menuMusic");
}

TEST_F(SceneTest, ServicesSurviveReloadsAndTheirStartUpRunsOnce) {
    StartSession();
    Frames(1);
    // Plain addresses, compared for identity only: a service replaced during a reload would show
    // up as a different pointer.
    const void* before[] = {ScoreManager::Instance(), CoinManager::Instance,
                            SoundManager::Instance(), HumanManager::Instance,
                            VehicleManager::Instance, DailyRewardController::Instance(),
                            AppInfo::Instance};
    const std::string facebook = AppInfo::Instance->FACEBOOK_LINK;
    // Moves the balance away from initialCoins, so a reload that set it back would be noticed.
    CoinManager::Instance->AddCoins(5);
    const int coins = CoinManager::Instance->Coins();

    for (int restart = 0; restart < 2; ++restart) {
        manager().GameOver();
        manager().RestartGame(0.0f);
        // A delay of 0 still needs frames to run before the new scene is loaded.
        Frames(3);
    }
    // The first start counts as a load, so two restarts give three. The checks below mean nothing
    // if a reload did not happen, hence the assert.
    ASSERT_EQ(loads(), 3);
    const void* after[] = {ScoreManager::Instance(), CoinManager::Instance,
                           SoundManager::Instance(), HumanManager::Instance,
                           VehicleManager::Instance, DailyRewardController::Instance(),
                           AppInfo::Instance};
    for (size_t i = 0; i < std::size(before); ++i)
        EXPECT_EQ(after[i], before[i]) << "service " << i;
    EXPECT_EQ(AppInfo::Instance->FACEBOOK_LINK, facebook) << "links are built once per program";
    EXPECT_EQ(CoinManager::Instance->Coins(), coins);

    // Each reload's copies removed themselves: one object of each service remains.
    int soundObjects = 0;
    // Only root objects are searched. If the copies stayed, three loads would leave a count of 3.
    for (const auto& root : session->engine().world().roots())
        soundObjects += root->name == "SoundManager" ? 1 : 0;
    EXPECT_EQ(soundObjects, 1);
}

TEST_F(SceneTest, LinksAreBuiltFromPrefixAndIdAndOpenedByTheButtons) {
    StartSession();
    Frames(1);
    const AppInfo& app = *AppInfo::Instance;
    // The expected links are put together from the ids in AppInfo, so changing an id needs no
    // change here; a changed prefix does.
    EXPECT_EQ(app.APPSTORE_LINK, "https://apps.apple.com/app/id" + app.APPSTORE_ID);
    EXPECT_EQ(app.APPSTORE_SHARE_LINK, "https://apps.apple.com/app/id" + app.APPSTORE_ID);
    EXPECT_EQ(app.PLAYSTORE_SHARE_LINK,
              "https://play.google.com/store/apps/details?id=" + app.BUNDLE_ID);
    EXPECT_EQ(app.FACEBOOK_LINK, "https://www.facebook.com/" + app.FACEBOOK_ID);
    EXPECT_EQ(app.TWITTER_LINK, "https://twitter.com/" + app.TWITTER_NAME);

    // Opens nothing, so the list below holds just the two pages, in the order of the calls.
    Utilities::RateApp();  // no store on a desktop
    Utilities::OpenFacebookPage();
    Utilities::OpenTwitterPage();
    EXPECT_EQ(session->recordingUrls()->Opened(),
              (std::vector<std::string>{app.FACEBOOK_LINK, app.TWITTER_LINK}));

    Utilities::ButtonClickSound();
    const auto shots =
        audio().CallsOf(engine::AudioCallKind::PlayOneShot, sounds().sfxSource->sourceId());
    // The recorded calls are not cleared after start-up here, so one shot also shows that nothing
    // else played on the effects source.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "button");
    EXPECT_FLOAT_EQ(shots[0].volume, 1.0f);
}

}  // namespace
