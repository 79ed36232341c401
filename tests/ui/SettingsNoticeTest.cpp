// Settings that cannot be kept are said on the screen, not only in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/ui/Text.h"
#include "tests/game/SceneFixture.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFile.h"
#include "ui/UIManager.h"

namespace {

using gametest::SceneTest;

// Checks that the notice about settings that are not kept follows the state of the store, first in
// the scene and then in a run of the whole program. The scene tests set the store's flag before or
// during a session and look for the notice among the visible elements; the program test reads the
// trace instead. Visible goes through the live GameManager, so a session has to be started before
// it is called.
bool Visible(const std::string& element) {
    const std::vector<std::string> shown = GameManager::Instance()->uiManager->VisibleElements();
    return std::find(shown.begin(), shown.end(), element) != shown.end();
}

TEST_F(SceneTest, ANoticeStaysOnEveryScreenWhileTheSettingsAreNotKept) {
    storeStandsInForAFile = true;
    storedBefore.push_back({"KORMI_TUTORIAL_AUTO_DISPLAY", 1});
    StartSession();
    Frames(2);
    UIManager& ui = *manager().uiManager;
    ASSERT_NE(ui.settingsNotice, nullptr);
    EXPECT_TRUE(Visible("settingsNotice"));
    EXPECT_EQ(ui.settingsNotice->text, UIManager::SETTINGS_NOT_KEPT_LABEL);
    manager().StartGame();
    Frames(2);
    EXPECT_TRUE(Visible("settingsNotice")) << "still shown while playing";
}

TEST_F(SceneTest, NoNoticeWhileTheSettingsAreKeptAndOneAsSoonAsTheyStopBeing) {
    storedBefore.push_back({"KORMI_TUTORIAL_AUTO_DISPLAY", 1});
    StartSession();
    Frames(2);
    EXPECT_FALSE(Visible("settingsNotice"));
    manager().StartGame();
    Frames(2);
    store->standsInForAFile = true;  // the disk fills up in the middle of the run
    // A single frame has to be enough, so reading the flag once at the start would fail here.
    Frames(1);
    EXPECT_TRUE(Visible("settingsNotice"));
    EXPECT_EQ(manager().uiManager->settingsNotice->text, UIManager::SETTINGS_NOT_KEPT_LABEL);
}

// The whole program on a data folder that cannot exist: the first trace line already shows it.
TEST(SettingsNoticeProgramTest, AnUnusableDataFolderShowsTheNoticeFromTheFirstFrame) {
    engine::testing::TempDir dir;
    // A plain file sits where the data folder's parent would be, so the folder cannot be created.
    // The temporary stream closes at the end of the statement, before the program runs.
    std::ofstream(dir / "file") << "x";
    const std::string trace = (dir / "trace.jsonl").string();
    const testsupport::GameRun run =
        testsupport::RunGame({"--headless", "--frames", "3", "--data-dir",
                              (dir / "file" / "data").string(), "--trace", trace});
    // Unkept settings are no reason to stop: the program still ends normally.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("SETTINGS:"), std::string::npos) << run.err;
    const auto lines = testsupport::ParseTrace(testsupport::ReadAll(trace));
    ASSERT_FALSE(lines.empty());
    const auto& shown = lines.back()["ui_visible"];
    EXPECT_NE(std::find(shown.begin(), shown.end(), "settingsNotice"), shown.end()) << shown.dump();
}

}  // namespace
