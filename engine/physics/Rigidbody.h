// A physics body: mass, velocity and spin integrated at the fixed step, forces and torques, landing
// on the ground.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, applied over one fixed step: dv = F / m * dt
    Acceleration,    // like Force, ignoring mass: dv = a * dt
    Impulse,         // newton-seconds, at once at the next step: dv = J / m
    VelocityChange,  // dv = v, ignoring mass
};

class Rigidbody : public ComponentOf<Rigidbody> {
  public:
    // A kinematic body moves only when its transform is moved; forces are ignored.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};  // radians per second, world axes
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    // Principal moments in the body's local axes; zero means "derive from the colliders".
    Vector3 inertiaTensor{0.0f};

    Rigidbody() = default;
    // A copy carries the settings and motion, never the registration or pending forces.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Continuous forces and torques added since the last step (ForceMode::Force only).
    Vector3 GetAccumulatedForce() const { return _force; }
    Vector3 GetAccumulatedTorque() const { return _torque; }

    Vector3 position() const;
    Quaternion rotation() const;
    // True while the body's lowest solid point rests on the ground.
    bool grounded() const { return _grounded; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    void ClearPending();

    PhysicsWorld* _physics = nullptr;
    // Velocity changes waiting for the next step: per second (force, acceleration) and at once.
    Vector3 _force{0.0f}, _acceleration{0.0f}, _impulse{0.0f}, _velocityChange{0.0f};
    Vector3 _torque{0.0f}, _angularAcceleration{0.0f}, _angularImpulse{0.0f},
        _angularVelocityChange{0.0f};
    bool _grounded = false;
};

}  // namespace engine
