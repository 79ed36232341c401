// The player and main camera as the scene builds and places them, without street or manager.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/CameraRig.h"
#include "content/Environments.h"
#include "content/PlayerRig.h"
#include "content/Tuning.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ProgramStatic.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/null/RecordingAudioDevice.h"
#include "engine/input/InputSystem.h"
#include "game/GameManager.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "tests/engine/EngineFixture.h"
#include "ui/Character.h"
#include "ui/HumanManager.h"
#include "ui/SoundManager.h"

namespace playertest {

// Three humans, each template marking its own model, as the scene's content makes them.
inline const std::vector<std::string> HUMAN_MODELS = {"human_runner", "human_cowboy", "human_cop"};

// The game state is announced on GameManager::GameStateChanged as a manager would; with no
// manager in the world, that is the state the player and camera act on.
class PlayerTest : public enginetest::EngineTest {
  protected:
    static constexpr double DT = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        engine::ResetProgramStatics();
        engine->Provide<engine::SettingsStore>(&store);
        engine->Provide<engine::AudioDevice>(&audio);
        input.Install(*engine);
        world().BeginLoading();
        BuildSounds();
        BuildHumans();
        rig = content::BuildPlayerRig(world(), HUMAN_MODELS);
        PlaceAsTheStreetDoes();
        world().EndLoading();
        Frames(1);  // start-up
    }

    void TearDown() override {
        input.Uninstall();
        EngineTest::TearDown();
        humanTemplates.clear();
    }

    PlayerController& player() { return *rig.player; }
    CameraController& camera() { return *rig.camera; }
    engine::Transform& playerTransform() { return *rig.player->transform(); }
    engine::Transform& cameraTransform() { return *rig.camera->transform(); }
    const engine::Camera& view() { return *rig.camera->GetComponent<engine::Camera>(); }
    engine::Vector3 PlayerViewport() {
        return view().WorldToViewportPoint(playerTransform().position());
    }

    void Announce(GameState now) {
        const GameState old = _announced;
        _announced = now;
        GameManager::GameStateChanged.Raise(now, old);
    }

    void Tap() {
        engine::InputEvent e;
        e.type = engine::InputEventType::Tap;
        input.Push(e);
    }

    // A ground point (y 0) that the camera shows at viewport (x, y).
    engine::Vector3 GroundAt(float x, float y) {
        const engine::Vector3 origin = cameraTransform().position();
        const engine::Vector3 far = view().ViewportToWorldPoint({x, y, 100.0f});
        const engine::Vector3 dir = far - origin;
        return origin + dir * (-origin.y / dir.y);
    }

    // Puts the player on the ground where the camera shows it at viewport x (at its y of 0.66),
    // nudged by the smallest steps until its measured x is at most `x` (or at least `x`), so
    // that a threshold is met exactly rather than by rounding.
    void PlacePlayerAtViewportX(float x, bool atLeast = false) {
        engine::Vector3 p = GroundAt(x, 0.66f);
        playerTransform().SetPosition(p);
        while (atLeast ? PlayerViewport().x < x : PlayerViewport().x > x) {
            p.x = std::nextafter(p.x, atLeast ? 1e9f : -1e9f);
            playerTransform().SetPosition(p);
        }
    }

    int CrashPlays() { return audio.CountPlays("crash"); }

    engine::MemorySettingsStore store;
    engine::RecordingAudioDevice audio;
    engine::InputSystem input;
    std::vector<std::unique_ptr<engine::GameObject>> humanTemplates;
    content::PlayerRig rig;

  private:
    // The speeds, the start line and the camera's pose from the tuning file, as the scene's
    // street sets them.
    void PlaceAsTheStreetDoes() {
        const content::Tuning tuning = content::Tuning::Load(content::Tuning::DefaultFile());
        PlayerController& p = *rig.player;
        p.maxSpeed = tuning.player.maxSpeed;
        p.maxSpeedFactor = tuning.player.maxSpeedFactor;
        p.increaseSpeedFactor = tuning.player.increaseSpeedFactor;
        const content::Tuning::FirstLand& start = tuning.verticalFirstLand;
        const engine::Vector3 startLine = start.position + start.startLine;
        p.transform()->SetPosition(startLine);
        content::CameraRig::Build(world(), rig.camera->gameObject(), tuning,
                                  content::Environments::Entry{}, startLine);
    }

    void BuildSounds() {
        engine::GameObject* object = world().CreateGameObject("SoundManager");
        auto* sounds = object->AddComponent<SoundManager>();
        sounds->crash = Sound{engine::AudioClip::Silent("crash", 0.5), 0};
        sounds->bgmSource = object->CreateChild("Bgm")->AddComponent<engine::AudioSource>();
        sounds->sfxSource = object->CreateChild("Sfx")->AddComponent<engine::AudioSource>();
    }

    void BuildHumans() {
        auto* humans = world().CreateGameObject("HumanManager")->AddComponent<HumanManager>();
        for (size_t i = 0; i < HUMAN_MODELS.size(); ++i) {
            auto human = engine::GameObject::CreateTemplate("Human_" + std::to_string(i));
            human->AddComponent<Character>();
            content::AddHumanModels(*human, HUMAN_MODELS, i);
            humans->humans.push_back(human.get());
            humanTemplates.push_back(std::move(human));
        }
    }

    GameState _announced = GameState::Prepare;
};

}  // namespace playertest
