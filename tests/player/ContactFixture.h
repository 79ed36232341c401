// The real scene, built headless and left on its start screen, with helpers to put things in the
// player's way.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "player/Zombie.h"
#include "tests/game/SceneFixture.h"
#include "ui/CoinManager.h"
#include "ui/ScoreManager.h"
#include "ui/UIManager.h"

namespace contacttest {

// On the start screen the runner stands still, so a contact happens only where a test makes it.
class ContactTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        storedBefore = {{UIManager::TUTORIAL_AUTO_DISPLAY_PPK, 1}};
        StartSession();
        Frames(2);  // start-up, and the first street built
        crashed =
            PlayerController::Crashed.Add([this](std::string_view c) { causes.emplace_back(c); });
        unboarded = PlayerController::Unboarded.Add([this] { ++unboardings; });
    }
    void TearDown() override {
        PlayerController::Crashed.Remove(crashed);
        PlayerController::Unboarded.Remove(unboarded);
        SceneTest::TearDown();
    }

    PlayerController& player() { return *manager().playerController; }
    engine::Vector3 PlayerPosition() { return player().transform()->position(); }
    int Score() { return ScoreManager::Instance()->Score(); }
    int Coins() { return CoinManager::Instance->Coins(); }

    // A trigger box of `tag` and `name` with a kinematic body, 3 units ahead of the player (or at
    // `offset` from it).
    engine::BoxCollider& Thing(const std::string& tag, const std::string& name,
                               engine::Vector3 offset = {0.0f, 0.0f, -3.0f}) {
        engine::GameObject* object = engine::CurrentWorld().CreateGameObject(name);
        object->tag = tag;
        object->transform()->SetPosition(PlayerPosition() + offset);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {1.0f, 1.0f, 1.0f};
        object->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return *box;
    }

    // A parked vehicle named `name` (no body, as the street's are), boarded where it stands on
    // the street given.
    engine::GameObject* Drive(const std::string& name,
                              StreetMode street = StreetMode::STREET_DOWN) {
        player().streetMode = street;
        engine::GameObject* object = engine::CurrentWorld().CreateGameObject(name);
        object->tag = "Vehicle";
        object->transform()->SetPosition(PlayerPosition());
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {2.0f, 1.5f, 4.0f};
        player().OnTriggerEnter(*box);
        EXPECT_FALSE(player().isPlayer);
        // Held where it boarded: a player with a street drives even on the start screen.
        player().stop = true;
        return object;
    }

    // A zombie as the street's: body and animator on the object, its contact box on a child.
    engine::BoxCollider& ZombieAhead(engine::Vector3 offset = {0.0f, 0.0f, -3.0f}) {
        engine::GameObject* zombie = engine::CurrentWorld().CreateGameObject("Zombie");
        zombie->tag = "Zombie";
        zombie->transform()->SetPosition(PlayerPosition() + offset);
        zombie->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* animator = zombie->AddComponent<engine::Animator>();
        animator->AddParameter("IsMove", engine::AnimatorParameterType::Bool);
        animator->AddParameter("IsEat", engine::AnimatorParameterType::Bool);
        zombie->AddComponent<Zombie>()->SetZombieSpeed(5.0f);
        // The detection sphere on the first child, as the street's zombies have it.
        auto* range = zombie->CreateChild("Detector")->AddComponent<engine::SphereCollider>();
        range->isTrigger = true;
        range->radius = detectRange;
        engine::GameObject* contact = zombie->CreateChild("Body");
        contact->tag = "Zombie";
        auto* box = contact->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return *box;
    }

    // Puts the player on the ground where the main camera shows it at viewport (x, y).
    void PlaceAtViewport(float x, float y) {
        const engine::Camera& view = *engine::Camera::main();
        const engine::Vector3 origin = view.transform()->position();
        const engine::Vector3 dir = view.ViewportToWorldPoint({x, y, 100.0f}) - origin;
        player().transform()->SetPosition(origin + dir * (-origin.y / dir.y));
    }
    engine::Vector3 PlayerViewport() {
        return engine::Camera::main()->WorldToViewportPoint(PlayerPosition());
    }

    float detectRange = 0.5f;
    engine::HandlerId crashed = 0;
    engine::HandlerId unboarded = 0;
    std::vector<std::string> causes;
    int unboardings = 0;
};

}  // namespace contacttest
