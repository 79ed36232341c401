// The character carousel in the real scene: the row's layout, the drag, the snap, the turns, the
// labels, buying and selecting, driven by scripted pointer and key lines.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/RenderStack.h"
#include "engine/Camera.h"
#include "engine/audio/AudioClip.h"
#include "engine/backends/null/RecordingAudioDevice.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/EnvironmentManager.h"
#include "player/PlayerController.h"
#include "tests/ui/UiSceneFixture.h"
#include "ui/Character.h"
#include "ui/CharacterScroller.h"
#include "ui/CoinManager.h"
#include "ui/HumanManager.h"

namespace {

using engine::AudioCallKind;
using engine::GameObject;
using engine::Vector3;

// The scene's humans: Runner (free), Cowboy 100, Skier 200, Cop 300, Sailor 500, ...
constexpr int COWBOY = 1;
// The index of a copy in listHuman, which is also the number stored under CURRENT_HUMAN_KEY.
constexpr int SKIER = 2;

// Fixture for the opened carousel. A test calls Open first, then sends pointer and key lines with
// Script and runs them with Frames, where one frame is 1/60 s of game time. The helpers look the
// scroller up again on each call, so they follow the current session. A test that opens more than
// once must reset the session and clear storedBefore in between.
class CharacterScrollerTest : public uitest::UiSceneTest {
  protected:
    // Appends to storedBefore instead of replacing it, so a test can seed further keys, such as an
    // owned human, before calling this. The values must be in place before StartProgram, because
    // the scene takes its selection and balance from them.
    void Open(int storedHuman, int coins = 0) {
        TutorialSeen();
        storedBefore.push_back({HumanManager::CURRENT_HUMAN_KEY, storedHuman});
        storedBefore.push_back({CoinManager::PPK_COINS, coins});
        StartProgram();
        ui().ShowCharacterSelectionScene();
        ASSERT_TRUE(scroller().isActiveAndEnabled());
        Frames(1);
        // Drops the sounds made while opening, so that Plays counts only what the test itself
        // causes.
        audio().ClearCalls();
    }
    CharacterScroller& scroller() { return *ui().characterScroller; }
    GameObject* Copy(int i) { return scroller().listHuman.at(static_cast<size_t>(i)); }
    Vector3 PositionOf(int i) { return Copy(i)->transform()->position(); }
    float Yaw(int i) { return Copy(i)->transform()->eulerAngles().y; }
    Vector3 Centre() { return scroller().humanCenterPoint; }
    int Centred() { return scroller().CurrentIndex(); }

    // Asks for the state in the hierarchy, so an element under an inactive parent counts as hidden
    // even when it is active itself. A null element counts as hidden too.
    bool Shown(GameObject* element) { return element != nullptr && element->activeInHierarchy(); }
    engine::Vector2 AreaCentre() {
        return CentreOf(Child(ui().characterSelectionUI, "CarouselArea"));
    }
    // Counts the one-shot sounds of this name since the last ClearCalls; each comparison adds 0 or
    // 1.
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& call : audio().CallsOf(AudioCallKind::PlayOneShot)) n += call.clip == clip;
        return n;
    }
    engine::MaterialTable& materials() { return session->render().materials(); }
    engine::Vector4 MaterialColour(const std::string& name) {
        return materials().GetColor(materials().Find(name), engine::MaterialTable::COLOR);
    }
    // The row moved by hand so that the centre falls `offset` from copy `i` towards copy i + 1,
    // then a release.
    void ReleaseWithCopyAt(int i, float offset) {
        const engine::Vector2 p = AreaCentre();
        Script({{0, fmt::format("pointer down {} {}", p.x, p.y)}});
        Frames(1);
        // Works out one shift for the whole row. With copy 2 in the centre and an offset of 1.4
        // the shift is -1.4: copy 2 then stands 1.4 left of the centre and copy 3, three units
        // further on, 1.6 right of it.
        const float shift = Centre().x - offset - PositionOf(i).x;
        for (GameObject* copy : scroller().listHuman) {
            Vector3 at = copy->transform()->position();
            at.x += shift;
            copy->transform()->SetPosition(at);
        }
        // The pointer itself never moves here, so the drag's state is set by hand; the release
        // then sees a row that was dragged.
        scroller().hasMovedHuman = true;
        scroller().lastCurrentHuman = scroller().currentHuman;
        Script({{0, fmt::format("pointer up {} {}", p.x, p.y)}});
        Frames(1);
    }
};

TEST_F(CharacterScrollerTest, TheRowStandsAroundTheStoredSelectionWhichGrowsStepsForwardAndTurns) {
    Open(SKIER);
    const Vector3 c = Centre();
    // The copies stand 3 apart, so copy i is at (i - 2) x 3 from the centre: copy 0 at -6, copy 2
    // at 0.
    const float expected[] = {-6, -3, 0, 3, 6};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(PositionOf(i).x, c.x + expected[i], 1e-4);
        const bool centred = i == SKIER;
        EXPECT_NEAR(PositionOf(i).z, c.z + (centred ? 2.0f : 0.0f), 1e-4);
        EXPECT_NEAR(Copy(i)->transform()->localScale().x, centred ? 1.5f : 1.0f, 1e-5);
    }
    EXPECT_EQ(Centred(), SKIER);
    // 30 degrees a second on top of the rest pose.
    const float before = Yaw(SKIER);
    Seconds(1.0);
    // Adding 360 before fmod keeps the difference positive when the yaw wraps: from 350 to 20 it
    // gives 30, not -330. The tolerance of 0.6 is a little more than the 0.5 degrees turned in one
    // frame.
    EXPECT_NEAR(std::fmod(Yaw(SKIER) - before + 360.0f, 360.0f), 30.0f, 0.6f);
    EXPECT_NEAR(Yaw(1), scroller().originalRotation.y, 1e-3) << "only the centred copy turns";
}

TEST_F(CharacterScrollerTest, OnlyTheCarouselCameraDrawsTheCopiesOnLayerEight) {
    Open(0);
    // A copy carries several models as children. The active one must be on the carousel's layer,
    // while the inactive ones stay on layer 0.
    for (GameObject* copy : scroller().listHuman) {
        for (int i = 0; i < copy->transform()->childCount(); ++i) {
            GameObject* model = copy->transform()->GetChild(i)->gameObject();
            EXPECT_EQ(model->layer, model->activeSelf() ? CharacterScroller::CAROUSEL_LAYER : 0)
                << model->name;
        }
    }
    engine::Camera* street = engine::Camera::main();
    ASSERT_NE(street, nullptr);
    EXPECT_FALSE(street->DrawsLayer(CharacterScroller::CAROUSEL_LAYER));
    EXPECT_TRUE(street->DrawsLayer(0));
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    ASSERT_EQ(cameras.size(), 2u);
    // The mask equals the single layer bit instead of merely containing it, so this camera draws
    // nothing of the street.
    EXPECT_EQ(cameras.back()->cullingMask,
              engine::Camera::LayerBit(CharacterScroller::CAROUSEL_LAYER));
    EXPECT_GT(cameras.back()->depth, street->depth);

    ui().CloseCharacterSelectionScene();
    EXPECT_EQ(engine::Camera::allCameras().size(), 1u) << "the carousel's camera goes with it";
}

// The cases sit on both sides of each limit: 4 px sideways is ignored, and a vertical distance of
// 30 px still counts where 31 stops the drag.
TEST_F(CharacterScrollerTest, ADragMovesTheRowByItsSpeedOnlyPastBothThresholds) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> moves;  // pointer offsets, one a frame after 5 idle
        float expectedShift;
    };
    // 100 px in 0.1 s at 1/60 s: 100 / 0.1 / 10 x 0.25 / 60.
    const float hundredInATenth = 100.0f / 0.1f / 10.0f * 0.25f / 60.0f;
    // The full sum for the first case: 100 px in 0.1 s is 1000 px a second, a tenth of that is
    // 100, times 0.25 is 25 units a second, and one frame of it moves the row about 0.417.
    const std::vector<Case> cases = {
        {"100 px to the right in 0.1 s", {{100, 0}}, hundredInATenth},
        {"to the left", {{-100, 0}}, -hundredInATenth},
        {"more than 30 px up or down", {{100, 31}}, 0.0f},
        {"30 px down still counts", {{100, -30}}, hundredInATenth},
        {"4 px is too little", {{4, 0}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(SKIER);
        const engine::Vector2 p = AreaCentre();
        Script({{0, fmt::format("pointer down {} {}", p.x, p.y)}});
        Frames(1);
        const float before = PositionOf(0).x;
        // Six frames after the press is 0.1 s of game time.
        std::vector<std::pair<int, std::string>> lines;
        // Frame numbers count from 0 at the start of the script, so a move at 5 lands in the last
        // of the six frames run below. The measured shift is therefore that of a single step.
        for (const auto& [dx, dy] : c.moves)
            lines.push_back({5, fmt::format("pointer move {} {}", p.x + dx, p.y + dy)});
        Script(lines);
        Frames(6);
        EXPECT_NEAR(PositionOf(0).x - before, c.expectedShift, 1e-3);
        EXPECT_EQ(scroller().hasMovedHuman, c.expectedShift != 0.0f);
        session.reset();
        storedBefore.clear();
    }
}

TEST_F(CharacterScrollerTest, SlowMovementAddsUpUntilItPassesFivePixels) {
    Open(SKIER);
    const engine::Vector2 p = AreaCentre();
    Script({{0, fmt::format("pointer down {} {}", p.x, p.y)},
            {1, fmt::format("pointer move {} {}", p.x + 3, p.y)},
            {2, fmt::format("pointer move {} {}", p.x + 6, p.y)}});
    Frames(2);
    const float before = PositionOf(0).x;
    EXPECT_FALSE(scroller().hasMovedHuman);
    Frames(1);
    // Six pixels over the two frames since the press.
    EXPECT_NEAR(PositionOf(0).x - before, 6.0f / (2.0f / 60.0f) / 10.0f * 0.25f / 60.0f, 1e-4);
}

TEST_F(CharacterScrollerTest, AReleaseSnapsTheNearestCopyToTheCentreInASnapTime) {
    struct Case {
        float offset;  // of the centre from copy 2, towards copy 3
        int expected;
    };
    // Copies 2 and 3 stand 3 apart; at exactly half way the earlier one wins.
    for (const Case& c : {Case{1.4f, 2}, Case{1.5f, 2}, Case{1.6f, 3}, Case{-1.6f, 1}}) {
        SCOPED_TRACE(c.offset);
        Open(SKIER);
        ReleaseWithCopyAt(SKIER, c.offset);
        EXPECT_EQ(Centred(), c.expected);
        EXPECT_EQ(Plays("tick"), 1);
        // The first step is taken in the frame of the release.
        const float left = std::abs(Centre().x - PositionOf(c.expected).x);
        // The distance the winning copy has to travel. Past half way the neighbour wins and covers
        // the rest of the spacing: an offset of 1.6 leaves it 3 - 1.6 = 1.4 to go.
        const float whole =
            std::abs(c.offset) > 1.5f ? 3.0f - std::abs(c.offset) : std::abs(c.offset);
        // The snap runs at an even speed over 0.3 s, so one frame covers 1/18 of the way: of 1.4
        // about 0.078 is done and 1.322 is left.
        EXPECT_NEAR(left, whole - whole / 0.3f / 60.0f, 1e-3);
        // With the frame of the release these make 18 frames, exactly the 0.3 s of the snap.
        // Position, size and forward step must all have arrived by then.
        Frames(17);
        EXPECT_NEAR(PositionOf(c.expected).x, Centre().x, 1e-4);
        EXPECT_NEAR(Copy(c.expected)->transform()->localScale().x, 1.5f, 1e-3);
        EXPECT_NEAR(PositionOf(c.expected).z, Centre().z + 2.0f, 1e-3);
        session.reset();
        storedBefore.clear();
    }
}

// An offset of 0 leaves the row where it was, so the drag exists only as the flag that
// ReleaseWithCopyAt sets.
TEST_F(CharacterScrollerTest, ASnapOfNothingStillTicksAndRestartsTheTurn) {
    Open(SKIER);
    ReleaseWithCopyAt(SKIER, 0.0f);
    EXPECT_EQ(Plays("tick"), 1);
    EXPECT_EQ(Centred(), SKIER);
    EXPECT_TRUE(scroller().isCurrentHumanRotating);
}

TEST_F(CharacterScrollerTest, ADragBackOntoTheSameHumanKeepsItsLabelsAndTurnsItAgainFromRest) {
    Open(COWBOY, 99);
    GameObject* locked = scroller().humanLockButton;
    ASSERT_TRUE(Shown(locked));
    Seconds(1.0);  // turned 30 degrees
    // This coin brings the balance to 100, the cowboy's price. Labels rebuilt from now on would
    // show the unlock button, so a lock button still showing proves that they were left alone.
    CoinManager::Instance->AddCoins(1);
    const engine::Vector2 p = AreaCentre();
    // A few pixels right and back left: the row moves, and the same copy is nearest again.
    Script({{0, fmt::format("pointer down {} {}", p.x, p.y)},
            {5, fmt::format("pointer move {} {}", p.x + 20, p.y)},
            {10, fmt::format("pointer move {} {}", p.x, p.y)},
            {11, fmt::format("pointer up {} {}", p.x, p.y)}});
    Frames(12);
    EXPECT_EQ(Centred(), COWBOY);
    EXPECT_TRUE(Shown(locked)) << "the labels were not rebuilt for the same human";
    EXPECT_FALSE(Shown(scroller().humanUnlockButton));
    // The reset (30 degrees at 180 a second) and the snap are over well within half a second;
    // the turn then starts again from the rest pose.
    Seconds(0.5);
    EXPECT_TRUE(scroller().isCurrentHumanRotating);
    // Half a second at 30 degrees a second is at most 15 degrees. A turn carried on from the old
    // pose would stand beyond 30, so the upper limit tells the two apart.
    const float fromRest = std::fmod(Yaw(COWBOY) - scroller().originalRotation.y + 360.0f, 360.0f);
    EXPECT_GT(fromRest, 0.5f);
    EXPECT_LT(fromRest, 15.0f);
}

TEST_F(CharacterScrollerTest, TheResetTurnsBackThroughTheNumbersNotTheShortWay) {
    Open(SKIER);
    const float rest = scroller().originalRotation.y;  // 90 in the scene
    // The angles worked out below rely on a rest pose of 90, so a changed scene stops the test
    // here.
    ASSERT_EQ(rest, 90.0f);
    const engine::Vector2 p = AreaCentre();
    Script({{0, fmt::format("pointer down {} {}", p.x, p.y)},
            {1, fmt::format("pointer move {} {}", p.x + 20, p.y)}});
    // Runs the press only. The move comes in the next frame, after the yaw has been set to 350,
    // and it is the move that starts the reset.
    Frames(1);
    // From 350 the reset runs down through 180 to 90, 260 degrees at 180 a second, instead of
    // the 100 degrees on through 0.
    Copy(SKIER)->transform()->SetEulerAngles({0.0f, 350.0f, 0.0f});
    Frames(30);
    // Half a second takes 90 degrees off, which gives 260. Going the short way the copy would have
    // passed 0 and stood at 80.
    EXPECT_NEAR(Yaw(SKIER), 350.0f - 180.0f * 30.0f / 60.0f, 1.0f);
    // The remaining 170 degrees need about 0.95 s. The pointer is never released, and the copy
    // stays at rest instead of starting to turn again.
    Seconds(1.0);
    EXPECT_NEAR(Yaw(SKIER), rest, 1e-3);
}

TEST_F(CharacterScrollerTest, TheLabelsFollowTheCoinsAndBuyingLightsTheRunner) {
    Open(COWBOY, 99);
    CharacterScroller& s = scroller();
    EXPECT_EQ(s.humanPriceText->text, "100");
    EXPECT_EQ(s.totalGold->text, "99");
    EXPECT_TRUE(Shown(s.humanPriceText->gameObject()));
    EXPECT_FALSE(Shown(s.humanOwnedText));
    EXPECT_FALSE(Shown(s.humanUnlockButton));
    EXPECT_TRUE(Shown(s.humanLockButton));
    EXPECT_FALSE(Shown(s.confirmButton));
    EXPECT_TRUE(Shown(s.disabedConfirmButton));
    EXPECT_EQ(MaterialColour("human_cowboy"), s.lockColor);
    EXPECT_EQ(MaterialColour("human_runner"), engine::Vector4(1.0f)) << "owned: its own colours";
    // Called directly because the unlock button is hidden at this balance and could not be
    // clicked.
    s.UnlockHumanButton();
    EXPECT_EQ(CoinManager::Instance->Coins(), 99) << "too few coins: nothing happens";
    ui().RunOperation("UnlockVehicleButton");
    EXPECT_EQ(CoinManager::Instance->Coins(), 99) << "no vehicle is ever centred";
    EXPECT_FALSE(Shown(s.vehicleUnlockButton));
    // The scroller behind s goes away with the session, so the second half takes a new reference,
    // t, after opening again.
    session.reset();
    storedBefore.clear();

    // A balance equal to the price is enough to buy, and it leaves exactly 0.
    Open(COWBOY, 100);
    CharacterScroller& t = scroller();
    EXPECT_TRUE(Shown(t.humanUnlockButton));
    EXPECT_FALSE(Shown(t.humanLockButton));
    Click(t.humanUnlockButton);
    EXPECT_EQ(CoinManager::Instance->Coins(), 0);
    EXPECT_EQ(store->GetInt("Cowboy"), 1);
    EXPECT_EQ(MaterialColour("human_cowboy"), engine::Vector4(1.0f));
    EXPECT_EQ(Plays("unlock"), 1);
    EXPECT_FALSE(Shown(t.humanUnlockButton));
    EXPECT_TRUE(Shown(t.confirmButton)) << "the select button turns on in the same frame";
    EXPECT_FALSE(Shown(t.disabedConfirmButton));
    EXPECT_EQ(t.totalGold->text, "0");
}

TEST_F(CharacterScrollerTest, AStoredSelectionOutsideTheListIsClamped) {
    // An expected -1 stands for the last copy, whose index is taken from the list's size so that
    // the test does not depend on how many humans the scene has.
    for (const auto& [stored, expected] : {std::pair{-3, 0}, std::pair{42, -1}}) {
        SCOPED_TRACE(stored);
        Open(stored);
        const int last = static_cast<int>(scroller().listHuman.size()) - 1;
        EXPECT_EQ(Centred(), expected < 0 ? last : expected);
        EXPECT_NEAR(PositionOf(Centred()).x, Centre().x, 1e-4);
        session.reset();
        storedBefore.clear();
    }
}

TEST_F(CharacterScrollerTest, TheSkyTakesTheCentredHumansColoursAndGoesBackAfterBack) {
    Open(0);
    EnvironmentManager* envs = scroller().envManager;
    ASSERT_NE(envs, nullptr);
    auto skyTop = [&] {
        return materials().GetColor(scroller().skyboxMaterial, engine::MaterialTable::COLOR);
    };
    // Kept as a value, because it is compared once more after BACK has built the scene again.
    const engine::Vector4 suburb = envs->GetCurrentEvironment().skyboxTopColor;
    EXPECT_EQ(skyTop(), suburb);
    Script({{0, "key right"}});
    Frames(20);
    EXPECT_EQ(Centred(), COWBOY);
    const engine::Vector4 desert =
        envs->GetEnvironmentForCharacter(Copy(COWBOY)->GetComponent<Character>()).skyboxTopColor;
    // Without this the next check would also pass if the sky had never changed.
    EXPECT_NE(desert, suburb);
    EXPECT_EQ(skyTop(), desert);

    Click(Child(ui().characterSelectionUI, "BackBtn"));
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(store->GetInt(HumanManager::CURRENT_HUMAN_KEY), 0) << "BACK selects nothing";
    EXPECT_EQ(materials().GetColor(materials().Find("Skybox"), engine::MaterialTable::COLOR),
              suburb);
}

// With 150 coins the cowboy at 100 can be bought and the skier at 200 cannot, so one balance
// covers both outcomes of the enter key.
TEST_F(CharacterScrollerTest, TheKeysStepTheRowAndEnterOrSpaceBuysThenSelects) {
    Open(0, 150);
    Script({{0, "key left"}});  // nothing further left
    Frames(20);
    EXPECT_EQ(Centred(), 0);
    // The second press comes one frame after the first, while the first snap of 18 frames is still
    // running. The index moves on at once and the row catches up later.
    Script({{0, "key right"}, {1, "key right"}});
    Frames(2);
    EXPECT_EQ(Centred(), SKIER);
    Frames(20);
    EXPECT_NEAR(PositionOf(SKIER).x, Centre().x, 1e-4) << "the second step took over the snap";
    EXPECT_TRUE(Shown(scroller().humanLockButton));
    Script({{0, "key enter"}});  // 150 coins do not buy the skier
    Frames(1);
    EXPECT_EQ(CoinManager::Instance->Coins(), 150);

    Script({{0, "key left"}});
    Frames(20);
    EXPECT_EQ(Centred(), COWBOY);
    Script({{0, "key enter"}});
    Frames(1);
    EXPECT_EQ(CoinManager::Instance->Coins(), 50);
    EXPECT_EQ(store->GetInt("Cowboy"), 1);
    // The cowboy is owned by now, so the key that would have bought him selects him instead.
    Script({{0, "key space"}});  // gamepad A
    Frames(2);
    EXPECT_EQ(store->GetInt(HumanManager::CURRENT_HUMAN_KEY), COWBOY);
    EXPECT_EQ(loads(), 2) << "selecting builds the game scene again";
}

TEST_F(CharacterScrollerTest, SelectingStartsTheNextRunWithThatHuman) {
    // Seeds the cowboy as owned, so the select button can be clicked without buying him first.
    storedBefore.push_back({"Cowboy", 1});
    Open(0);
    Script({{0, "key right"}});
    Frames(20);
    Click(scroller().confirmButton);
    EXPECT_EQ(store->GetInt(HumanManager::CURRENT_HUMAN_KEY), COWBOY);
    EXPECT_EQ(loads(), 2);
    Frames(2);
    const engine::Transform* figure = manager().playerController->main->transform();
    // Collects the names of all active models, so the comparison fails both when the wrong one is
    // shown and when a second one is left on.
    std::vector<std::string> shown;
    for (int i = 0; i < figure->childCount(); ++i) {
        if (figure->GetChild(i)->gameObject()->activeSelf())
            shown.push_back(figure->GetChild(i)->gameObject()->name);
    }
    EXPECT_EQ(shown, std::vector<std::string>{"human_cowboy"});
    EXPECT_FALSE(ui().characterScroller->gameObject()->activeSelf());
    // The run is the cowboy's: the desert's sky on the street's camera and its own tune.
    const EnvironmentManager::Environment* env = manager().currentEnv;
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->skyboxTopColor, engine::Vector4(0xf0, 0x7a, 0x3a, 0xff) / 255.0f);
    EXPECT_EQ(
        materials().GetColor(engine::Camera::main()->skyMaterial, engine::MaterialTable::COLOR),
        env->skyboxTopColor);
    Click(ui().playBtn);
    // The clip is dereferenced on the next line, so a missing one must end the test here.
    ASSERT_TRUE(env->useCustomBackgroundMusic && env->backgroundMusic.clip);
    EXPECT_EQ(audio().PlayingClip(bgm()), env->backgroundMusic.clip->Name());
}

}  // namespace

namespace {

// Starts on the start screen instead of opening the row directly, because the tests here are about
// how the focus ring hands the keys over to the row and gets them back.
class CharacterScrollerKeysTest : public uitest::UiSceneTest {
  protected:
    // Gives "none" when no button has the focus, so tests can compare names without a null check.
    std::string Focused() {
        engine::Button* b = session->focus().Focused();
        return b ? b->gameObject()->name : "none";
    }
};

// The runner is free and centred on opening. If the same enter also reached the row, it would
// select him and build the scene a second time, which the count of loads would show.
TEST_F(CharacterScrollerKeysTest, TheEnterThatOpensTheRowFromTheRingChoosesNothing) {
    TutorialSeen();
    StartProgram();
    // The limit on the tabs makes an unreachable button fail at the check below instead of looping
    // for ever.
    for (int i = 0; i < 16 && Focused() != "CharacterSelectBtn"; ++i) {
        Script({{0, "key tab"}});
        Frames(1);
    }
    ASSERT_EQ(Focused(), "CharacterSelectBtn");
    Script({{0, "key enter"}});
    Frames(2);
    ASSERT_TRUE(ui().characterScroller->isActiveAndEnabled());
    EXPECT_EQ(loads(), 1) << "the runner centred on opening was not selected";
    EXPECT_EQ(Focused(), "none") << "the ring stays off while the row takes the arrows";
    Script({{0, "key escape"}});
    Frames(2);
    EXPECT_EQ(loads(), 2) << "the back key leaves as BACK does";
    EXPECT_NE(Focused(), "none") << "the ring is back on the start screen";
}

}  // namespace
