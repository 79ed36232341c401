// Rigidbody: settings, pending forces and torques, and joining the physics while enabled and
// active.
#include "engine/physics/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Members left out of this list start from their in-class defaults, so a new setting must be added
// here or copies will silently lose it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      mass(other.mass),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      drag(other.drag),
      angularDrag(other.angularDrag),
      maxAngularVelocity(other.maxAngularVelocity),
      inertiaTensor(other.inertiaTensor) {}

Rigidbody::~Rigidbody() {
    // The world holds raw pointers to its bodies, so one still registered must be taken out before
    // its memory goes.
    if (_physics) _physics->Unregister(this);
}

// Nothing moves here: calls add up per mode until a step, because each sum is scaled differently.
// With mass 2 and a step of 0.02, a Force of 10 changes the speed by 0.1, an Impulse of 10 by 5.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            _acceleration += force;
            break;
        case ForceMode::Impulse:
            _impulse += force;
            break;
        case ForceMode::VelocityChange:
            _velocityChange += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            _angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularVelocityChange += torque;
            break;
    }
}

// A sum missed here would carry over and be applied again.
void Rigidbody::ClearPending() {
    _force = _acceleration = _impulse = _velocityChange = Vector3(0.0f);
    _torque = _angularAcceleration = _angularImpulse = _angularVelocityChange = Vector3(0.0f);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::OnEnable() {
    // Keeps a repeated enable from registering the body twice.
    if (_physics) return;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Register(this);
}

void Rigidbody::OnDisable() {
    // Cleared even when unregistered, so grounded() does not report an old landing while disabled.
    _grounded = false;
    if (_physics) _physics->Unregister(this);
}

}  // namespace engine
