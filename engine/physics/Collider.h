// The base of box and sphere colliders: a shape on a game object that takes part in trigger
// contacts.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    static constexpr uint32_t NO_SLOT = 0xffffffffu;

    Vector3 center{0.0f};  // in the object's local space
    bool isTrigger = false;

    ~Collider() override;

    ShapeKind kind() const { return _kind; }

    // The nearest enabled Rigidbody on this object or above it; null when there is none.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider as its transform stands now.
    Bounds bounds() const;
    // The collider's shape under its transform as it stands now.
    WorldShape worldShape() const;
    // The collider's shape under a given local-to-world transform.
    WorldShape ShapeAt(const glm::mat3& linear, const Vector3& origin) const;
    // Centre and size (box) or radius in x (sphere): the local values whose change moves the shape.
    Vector3 LocalDimensions() const;

    bool registered() const { return _physics != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Collider() = default;
    // A copy carries the shape and the trigger flag, never the registration.
    Collider(const Collider& other)
        : Component(other), center(other.center), isTrigger(other.isTrigger), _kind(other._kind) {}
    void SetKind(ShapeKind kind) { _kind = kind; }

  private:
    friend class PhysicsWorld;

    ShapeKind _kind = ShapeKind::Box;
    PhysicsWorld* _physics = nullptr;
    uint32_t _slot = NO_SLOT;
};

}  // namespace engine
