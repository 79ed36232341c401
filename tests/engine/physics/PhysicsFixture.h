// A fresh engine with physics attached per test, builders for colliders and bodies, and a contact
// journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/EngineFixture.h"

namespace physicstest {

using enginetest::Journal;

// Writes "label+other" on enter and "label-other" on exit; an optional hook runs after.
class ContactLog : public engine::ComponentOf<ContactLog> {
  public:
    // Names the listener in the journal; the other side appears under its object's name. A log
    // labelled "house" touched by the object "runner" writes "house+runner".
    std::string label;
    std::function<void(engine::Collider&, bool enter)> onContact;

    void OnTriggerEnter(engine::Collider& other) override { Record(other, true); }
    void OnTriggerExit(engine::Collider& other) override { Record(other, false); }

  private:
    void Record(engine::Collider& other, bool enter) {
        // The line is written before the hook runs, so a hook that destroys or moves objects
        // cannot lose or rename its own entry.
        Journal().push_back(label + (enter ? "+" : "-") + other.gameObject()->name);
        if (onContact) onContact(other, enter);
    }
};

// Gives each test its own engine and world, with the shared journal emptied first. Builders return
// raw pointers, as the objects belong to the engine's world.
class PhysicsTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        physics = std::make_unique<engine::PhysicsWorld>();
        physics->Attach(*engine);
    }
    void TearDown() override {
        // The engine goes before the physics attached to it, so the physics outlives the engine's
        // own teardown.
        engine.reset();
        physics.reset();
    }

    // One frame of exactly one fixed step each.
    void Steps(int n) { Frames(n, engine::Engine::DEFAULT_FIXED_STEP); }

    engine::GameObject* Object(const std::string& name, const engine::Vector3& pos = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* o =
            world().CreateGameObject(name, parent ? parent->transform() : nullptr);
        // Set after parenting and in world values, so a child stands at pos whatever its parent's
        // place.
        o->transform()->SetPosition(pos);
        return o;
    }
    engine::BoxCollider* Box(engine::GameObject* o, const engine::Vector3& size, bool trigger) {
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    engine::SphereCollider* Sphere(engine::GameObject* o, float radius, bool trigger) {
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        return sphere;
    }
    // Kinematic unless asked otherwise, so that a body enables contacts without gravity moving the
    // object.
    engine::Rigidbody* Body(engine::GameObject* o, bool kinematic = true) {
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = kinematic;
        return body;
    }
    ContactLog* Log(engine::GameObject* o, const std::string& label) {
        auto* log = o->AddComponent<ContactLog>();
        log->label = label;
        return log;
    }
    // Swapping empties the journal, so each check sees just the lines written since the last one.
    static std::vector<std::string> TakeJournal() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }

    std::unique_ptr<engine::PhysicsWorld> physics;
};

}  // namespace physicstest
