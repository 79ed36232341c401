// The run's states and their changes, the restart by scene reload, and the music of a run.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "player/PlayerController.h"
#include "tests/game/SceneFixture.h"

namespace {

using gametest::SceneTest;
using State = GameState;
using Change = std::pair<State, State>;  // (new, old)

class GameManagerTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartSession();
        _handler = GameManager::GameStateChanged.Add(
            [this](State now, State old) { changes.emplace_back(now, old); });
        Frames(1);  // start-up, then the world one frame late
    }
    void TearDown() override {
        GameManager::GameStateChanged.Remove(_handler);
        SceneTest::TearDown();
    }

    std::vector<Change> changes;

  private:
    engine::HandlerId _handler = 0;
};

TEST_F(GameManagerTest, StartsInPrepareWithoutAnEventAndPlaysOnStart) {
    EXPECT_EQ(manager().GameState(), State::Prepare);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(GameManager::GameCount(), 0);
    EXPECT_FALSE(GameManager::isRestart);

    manager().StartGame();
    manager().StartGame();  // the same state again raises nothing
    EXPECT_EQ(changes, (std::vector<Change>{{State::Playing, State::Prepare}}));
}

TEST_F(GameManagerTest, EdgeWindowReturnsToPlayingAndIgnoresRepeatedSignals) {
    manager().StartGame();
    changes.clear();

    PlayerController::PlayerHeadingAnEdge.Raise();
    Seconds(0.25);
    PlayerController::PlayerHeadingAnEdge.Raise();  // the open window is not restarted
    EXPECT_EQ(manager().GameState(), State::PreGameOver);
    EXPECT_TRUE(manager().isPreGameOver);

    Seconds(0.25 + DT);
    EXPECT_EQ(manager().GameState(), State::Playing);
    EXPECT_FALSE(manager().isPreGameOver);
    EXPECT_EQ(changes, (std::vector<Change>{{State::PreGameOver, State::Playing},
                                            {State::Playing, State::PreGameOver}}));
}

TEST_F(GameManagerTest, DeathInsideTheEdgeWindowStaysOverWithTheFlagSet) {
    manager().StartGame();
    PlayerController::PlayerHeadingAnEdge.Raise();
    Seconds(0.2);
    PlayerController::PlayerDied.Raise();
    PlayerController::PlayerDied.Raise();  // a second death signal during game over does nothing
    Seconds(1.0);

    EXPECT_EQ(manager().GameState(), State::GameOver);
    EXPECT_TRUE(manager().isPreGameOver);
    EXPECT_EQ(GameManager::GameCount(), 1);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), Change(State::GameOver, State::PreGameOver));

    // The window stays marked open, so the edge is ignored for the rest of the run.
    PlayerController::PlayerHeadingAnEdge.Raise();
    EXPECT_EQ(manager().GameState(), State::GameOver);
}

TEST_F(GameManagerTest, RestartReloadsTheSceneAfterTheDelayAndPlaysAtOnce) {
    manager().StartGame();
    manager().GameOver();
    const int loadsBefore = loads();
    const double asked = Now();

    manager().RestartGame(0.2f);
    EXPECT_TRUE(GameManager::isRestart);
    while (loads() == loadsBefore && Now() < asked + 1.0) Frames(1);
    ASSERT_EQ(loads(), loadsBefore + 1);
    EXPECT_NEAR(Now(), asked + 0.2, DT + 1e-6);
    // Loaded at the end of the frame: the new manager has not started yet.
    EXPECT_EQ(manager().GameState(), State::Prepare);

    changes.clear();
    Frames(1);  // start-up, the world at the end of the frame, and play at once
    EXPECT_EQ(manager().GameState(), State::Playing);
    EXPECT_FALSE(GameManager::isRestart);
    EXPECT_EQ(changes, (std::vector<Change>{{State::Playing, State::Prepare}}));
    EXPECT_EQ(GameManager::GameCount(), 1);
}

TEST_F(GameManagerTest, StartDuringGameOverRestartsAndGameCountCountsEveryRun) {
    for (int run = 1; run <= 3; ++run) {
        if (manager().GameState() == State::Prepare) manager().StartGame();
        ASSERT_EQ(manager().GameState(), State::Playing) << "run " << run;
        PlayerController::PlayerDied.Raise();
        EXPECT_EQ(GameManager::GameCount(), run);
        const int loadsBefore = loads();
        manager().StartGame();  // from GameOver: a restart, not a resume
        EXPECT_EQ(manager().GameState(), State::GameOver);
        Frames(2);
        ASSERT_EQ(loads(), loadsBefore + 1) << "run " << run;
        Frames(1);
    }
    EXPECT_EQ(manager().GameState(), State::Playing);
}

TEST_F(GameManagerTest, APauseStopsTheRunAndResumingContinuesIt) {
    manager().StartGame();
    Seconds(0.5);
    changes.clear();
    const float musicVolume = audio().Source(bgm()).volume;
    const size_t musicPlays = audio().CallsOf(engine::AudioCallKind::Play).size();
    engine::Transform* runner = manager().playerController->transform();
    const engine::Vector3 where = runner->position();
    const double when = Now();

    manager().PauseGame();
    EXPECT_EQ(manager().GameState(), State::Paused);
    EXPECT_TRUE(session->engine().timeStopped());
    EXPECT_FLOAT_EQ(audio().Source(bgm()).volume, musicVolume * SoundManager::DUCKED_MUSIC_SCALE);
    EXPECT_TRUE(audio().Source(bgm()).playing) << "ducked, not stopped";
    Seconds(3.0);
    EXPECT_EQ(Now(), when);
    EXPECT_EQ(runner->position(), where);

    manager().ResumeGame();
    manager().ResumeGame();  // only a paused run resumes
    EXPECT_FALSE(session->engine().timeStopped());
    EXPECT_FLOAT_EQ(audio().Source(bgm()).volume, musicVolume);
    Frames(1);
    EXPECT_NE(runner->position(), where);
    // The change back to Playing is no new start: no tune is started again.
    EXPECT_EQ(audio().CallsOf(engine::AudioCallKind::Play).size(), musicPlays);
    EXPECT_EQ(changes, (std::vector<Change>{{State::Paused, State::Playing},
                                            {State::Playing, State::Paused}}));
}

TEST_F(GameManagerTest, OnlyARunPauses) {
    manager().PauseGame();  // the menu
    EXPECT_EQ(manager().GameState(), State::Prepare);
    manager().StartGame();
    manager().GameOver();
    manager().PauseGame();
    EXPECT_EQ(manager().GameState(), State::GameOver);
    EXPECT_FALSE(session->engine().timeStopped());
}

TEST_F(GameManagerTest, APauseInsideTheEdgeWindowReturnsToItAndTheWindowThenCloses) {
    manager().StartGame();
    PlayerController::PlayerHeadingAnEdge.Raise();
    Seconds(0.25);
    manager().PauseGame();
    Seconds(2.0);
    EXPECT_EQ(manager().GameState(), State::Paused);
    manager().ResumeGame();
    EXPECT_EQ(manager().GameState(), State::PreGameOver);
    Seconds(0.25 + DT);
    EXPECT_EQ(manager().GameState(), State::Playing);
    EXPECT_FALSE(manager().isPreGameOver);
}

TEST_F(GameManagerTest, LeavingAPauseByEndRunRestartOrTitleStartsTheClockAgain) {
    struct Case {
        const char* how;
        void (*leave)(GameManager&);
        State after;  // a second later
        int gameCount;
        int reloads;
    };
    const Case cases[] = {
        {"end run", [](GameManager& m) { m.GameOver(); }, State::GameOver, 1, 0},
        {"restart", [](GameManager& m) { m.RestartGame(0.2f); }, State::Playing, 0, 1},
        {"quit to title", [](GameManager& m) { m.QuitToTitle(); }, State::Prepare, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StartSession();
        Frames(1);
        manager().StartGame();
        Frames(10);
        manager().PauseGame();
        const int loadsBefore = loads();
        c.leave(manager());
        Frames(1);  // a reload comes at once, not after a delay the stopped clock would hold
        EXPECT_EQ(loads(), loadsBefore + c.reloads);
        Seconds(1.0);
        EXPECT_EQ(manager().GameState(), c.after);
        EXPECT_EQ(GameManager::GameCount(), c.gameCount);
        EXPECT_FALSE(session->engine().timeStopped());
        EXPECT_FALSE(sounds().IsMusicDucked());
    }
}

TEST_F(GameManagerTest, ANewerManagerReplacesTheOldOne) {
    GameManager* old = &manager();
    engine::GameObject* oldObject = old->gameObject();
    auto& world = session->engine().world();
    world.BeginLoading();
    auto* newer = world.CreateGameObject("GameManager (2)")->AddComponent<GameManager>();
    newer->playerController = old->playerController;
    newer->cameraController = old->cameraController;
    newer->envManager = old->envManager;
    world.EndLoading();

    EXPECT_EQ(GameManager::Instance(), newer);
    EXPECT_TRUE(oldObject->IsDestroyed());
    Frames(2);
    EXPECT_EQ(GameManager::Instance(), newer);
    EXPECT_EQ(newer->GameState(), State::Prepare);
}

// --- the music of a run, read off the recording sound device

class RunMusicTest : public SceneTest {
  protected:
    // Plays and stops of the music source and game-over one-shots from `since` on, as "what@t".
    struct Heard {
        std::string what;
        double t;
    };
    std::vector<Heard> MusicSince(double since) {
        std::vector<Heard> out;
        for (const engine::AudioCall& call : audio().Calls()) {
            if (call.time < since - 1e-9) continue;
            const bool onBgm = call.source == bgm();
            if (onBgm && call.kind == engine::AudioCallKind::Play)
                out.push_back({"play " + call.clip, call.time});
            if (onBgm && call.kind == engine::AudioCallKind::Stop)
                out.push_back({"stop", call.time});
            if (call.kind == engine::AudioCallKind::PlayOneShot && call.clip == "gameOver") {
                out.push_back({"gameOver", call.time});
            }
        }
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Heard>& heard) {
        std::vector<std::string> names;
        for (const Heard& h : heard) names.push_back(h.what);
        return names;
    }
};

TEST_F(RunMusicTest, MenuThenIngameThenTheGameOverSequence) {
    StartSession();
    Frames(1);
    EXPECT_EQ(Names(MusicSince(0.0)), (std::vector<std::string>{"play menuMusic"}));
    EXPECT_TRUE(sounds().bgmSource->loop());

    manager().StartGame();
    Frames(30);
    const double death = Now();
    PlayerController::PlayerDied.Raise();
    Seconds(0.95);
    EXPECT_EQ(audio().PlayingClip(bgm()), "ingameMusic") << "the tune plays on for a second";
    Seconds(3.0);

    const auto heard = MusicSince(death);
    ASSERT_EQ(Names(heard), (std::vector<std::string>{"stop", "gameOver", "play menuMusic"}));
    EXPECT_NEAR(heard[0].t, death + 1.0, DT + 1e-6);
    EXPECT_DOUBLE_EQ(heard[1].t, heard[0].t);
    EXPECT_NEAR(heard[2].t, heard[0].t + 2.0, DT + 1e-6);
    EXPECT_EQ(audio().PlayingClip(bgm()), "menuMusic");
}

TEST_F(RunMusicTest, ARestartCutsTheGameOverSequenceShort) {
    StartSession();
    Frames(1);
    manager().StartGame();
    Frames(10);
    PlayerController::PlayerDied.Raise();
    Seconds(0.5);
    const double restart = Now();
    manager().RestartGame(0.2f);
    // Long enough for the old manager's stop (due 0.5 s from here), short of the new run's
    // runner reaching the start building.
    Seconds(2.0);

    // The old manager's routine ended with its scene: no stop and no jingle. The new one plays
    // the menu tune at start-up and the in-game tune once the world is built, at the end of
    // that same frame.
    const auto heard = MusicSince(restart);
    ASSERT_EQ(Names(heard), (std::vector<std::string>{"play menuMusic", "play ingameMusic"}));
    EXPECT_NEAR(heard[0].t, restart + 0.2 + DT, DT + 1e-6);
    EXPECT_LT(heard[1].t - heard[0].t, DT / 2);
    EXPECT_EQ(audio().CountPlays("gameOver"), 0);
}

// Which tune a run plays: the environment's own only when it asks for it and brings a clip.
TEST_F(RunMusicTest, EndingARunThatIsOverCountsItOnceAndPlaysTheSequenceOnce) {
    StartSession();
    Frames(1);
    manager().StartGame();
    Frames(10);
    const double death = Now();
    PlayerController::PlayerDied.Raise();
    Seconds(0.5);
    ASSERT_TRUE(session->RunUiOperation("EndGame"));
    Seconds(3.5);

    EXPECT_EQ(GameManager::GameCount(), 1);
    const auto heard = MusicSince(death);
    ASSERT_EQ(Names(heard), (std::vector<std::string>{"stop", "gameOver", "play menuMusic"}));
    EXPECT_NEAR(heard[0].t, death + 1.0, DT + 1e-6);
}

TEST_F(RunMusicTest, IngameTuneFollowsTheEnvironment) {
    struct Case {
        const char* name;
        bool custom;
        bool hasClip;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"standard", false, true, "ingameMusic"},
        {"own tune", true, true, "environmentTune"},
        {"own tune missing", true, false, "ingameMusic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSession();
        Frames(1);
        EnvironmentManager::Environment* env = manager().currentEnv;
        ASSERT_NE(env, nullptr);
        env->useCustomBackgroundMusic = c.custom;
        if (c.hasClip) {
            env->backgroundMusic.clip = engine::AudioClip::Silent("environmentTune", 4.0);
        } else {
            env->backgroundMusic.clip = nullptr;
        }
        manager().StartGame();
        EXPECT_EQ(audio().PlayingClip(bgm()), c.expected);
        session.reset();
    }
}

// The selected human decides the environment; a stored index outside the list is a bad setting.
TEST_F(RunMusicTest, TheSelectedHumansEnvironmentDecidesTheTune) {
    struct Case {
        int human;
        std::string expected;
        bool warns;
    };
    const std::vector<Case> cases = {
        {0, "ingameMusic", false}, {1, "environmentTune1", false}, {99, "ingameMusic", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.human);
        engine::Debug::Clear();
        storedBefore = {{"KORMI_CURRENT_HUMAN", c.human}};
        StartSession();
        Frames(1);
        manager().StartGame();
        EXPECT_EQ(audio().PlayingClip(bgm()), c.expected);
        EXPECT_EQ(engine::Debug::Contains("EnvironmentManager: the selected human 99"), c.warns);
        session.reset();
    }
}

}  // namespace
