// The real scene "Main" through app::GameSession, with a memory store, fixed clock, recorded sound.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "common/LocalAdNetwork.h"
#include "engine/Log.h"
#include "engine/backends/null/FixedLocalClock.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/null/RecordingAudioDevice.h"
#include "engine/clock/Ticks.h"
#include "game/GameManager.h"
#include "ui/SoundManager.h"

namespace gametest {

class SceneTest : public ::testing::Test {
  protected:
    static constexpr double DT = 1.0 / 60.0;

    void SetUp() override { engine::Debug::Clear(); }
    void TearDown() override { session.reset(); }

    // Settings stored before the program starts, as a previous run would have left them.
    std::vector<engine::SettingsEntry> storedBefore;
    // The store as a file that could not be used leaves it: this run's settings are not kept.
    bool storeStandsInForAFile = false;
    // 2024-03-05 12:00 UTC on a clock at UTC+2 unless a test changes it.
    int64_t clockUtc = engine::Ticks::FromCivil({2024, 3, 5, 10, 0, 0, 0});
    int clockOffsetSeconds = 2 * 3600;
    // A change to the scene once built, before it wakes; the broken-scene tests set one.
    std::function<void(engine::World&)> sceneEdit;
    // Platform services a test puts in before the session starts (a scripted game-services one).
    std::function<void(app::GameSession&)> beforeInit;

    // Scenes here are not about ads unless a test says so: no ad loads and a game over goes
    // straight to its screen.
    bool adsOn = false;
    // The ad network the session uses instead of the desktop's (a scripted one).
    std::unique_ptr<ads::LocalAdNetwork> adNetwork;

    void StartSession(app::Options options = {}) {
        options.headless = true;
        if (!adsOn) options.noAds = true;
        session = std::make_unique<app::GameSession>(options);
        auto owned = std::make_unique<engine::MemorySettingsStore>(storedBefore);
        owned->standsInForAFile = storeStandsInForAFile;
        store = owned.get();
        session->UseSettingsStore(std::move(owned));
        auto ownedClock = std::make_unique<engine::FixedLocalClock>(clockUtc, clockOffsetSeconds);
        clock = ownedClock.get();
        session->UseLocalClock(std::move(ownedClock));
        if (sceneEdit) session->EditScene(sceneEdit);
        if (adNetwork) session->UseAdNetwork(std::move(adNetwork));
        if (beforeInit) beforeInit(*session);
        std::string error;
        ASSERT_TRUE(session->Init(error)) << error;
    }

    // A run in play: the world built at the end of the first frame, then the start pressed past
    // the how-to-play panel, and one frame on.
    void StartPlaying(uint64_t seed) {
        app::Options options;
        options.seed = seed;
        storedBefore.push_back({"KORMI_TUTORIAL_AUTO_DISPLAY", 1});
        StartSession(options);
        Frames(2);
        manager().StartGame();
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) session->Step(DT);
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / DT))); }
    double Now() const { return session->engine().time(); }

    GameManager& manager() {
        GameManager* m = GameManager::Instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    SoundManager& sounds() { return *SoundManager::Instance(); }
    engine::RecordingAudioDevice& audio() { return *session->recordingAudio(); }
    engine::AudioSourceId bgm() { return sounds().bgmSource->sourceId(); }
    int loads() { return session->engine().scenes().loadCount(); }

    std::unique_ptr<app::GameSession> session;
    engine::MemorySettingsStore* store = nullptr;
    engine::FixedLocalClock* clock = nullptr;
};

}  // namespace gametest
