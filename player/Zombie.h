// A zombie of the street: its running speed and the flag the game manager sets when it drops one.
#pragma once

#include "engine/Component.h"

class Zombie : public engine::ComponentOf<Zombie> {
  public:
    // Running speed in world units per second; the game manager gives every zombie its own value.
    float zombieSpeed = 0.0f;
    // Set for zombies dropped ahead of a driving player; cleared whenever the zombie is put away.
    bool moveToZombie = false;

    void SetZombieSpeed(float speed) { zombieSpeed = speed; }
    void SetRigidbodyIsKinemticOn() { moveToZombie = true; }

    void OnDisable() override;
};
