// A zombie of the street: stands idle until something comes within range, then runs straight at it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

// The detection sphere sits on the first child and the contact collider (tagged "Zombie") on
// another; both report their contacts here through the body on this object. A zombie reacts to
// the human figure while the player is on foot and to any vehicle while the player drives.
class Zombie : public engine::ComponentOf<Zombie> {
  public:
    enum class State { IDLE = 0, MOVE = 1 };

    // The zombie's own; parameters "IsMove" (running) and "IsEat" (eating).
    engine::Ref<engine::Animator> animator;
    // The zombie's own body, thrown by a ramming vehicle.
    engine::Ref<engine::Rigidbody> rbody;
    // Unit direction of the run, fixed when the run begins.
    engine::Vector3 totalVector{0.0f};
    State state = State::IDLE;
    // Seconds spent running since the run began.
    float time = 0.0f;
    // Running time after which the zombie vanishes.
    float disappearTime = 10.0f;
    // Running speed in world units per second; the game manager gives every zombie its value.
    float zombieSpeed = 0.0f;
    bool isMove = false;
    // Set for zombies dropped ahead of a driving player; cleared whenever the zombie is put away.
    bool moveToZombie = false;

    void SetZombieSpeed(float speed) { zombieSpeed = speed; }
    void SetRigidbodyIsKinemticOn() { moveToZombie = true; }
    // The zombie has caught the player on foot: it stands, turns to it and eats a second later.
    void SetStopToEat(engine::GameObject* player);
    // Stops running and becomes idle a second later.
    void SetMoveOff();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    void SetMoveToPlayer(engine::Collider& other);
    void SetIdleToEat();
    void SetMoveToIdle();
    void FaceTowards(const engine::Vector3& point);
};
