// Colliders: their world shape, their body, and joining the physics while enabled and active.
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Derives a collider's world shape from its kind, local values and transform, finds the body it
// belongs to, and ties its registration to being enabled. Shapes are computed afresh on each call;
// PhysicsWorld caches them per slot. Register sets `_physics` and Unregister clears it, so
// disabling, destroying and destruction can follow one another and unregister only once.
Collider::~Collider() {
    // The world is torn down without callbacks; do not leave a dangling slot behind.
    if (_physics) _physics->Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        // A disabled or destroyed body does not end the search; the next one up the chain can own
        // the collider.
        for (const auto& c : o->components()) {
            auto* body = detail::As<Rigidbody>(c.get());
            if (body && body->enabled() && !body->IsDestroyed()) return body;
        }
    }
    return nullptr;
}

Vector3 Collider::LocalDimensions() const {
    if (_kind == ShapeKind::Sphere)
        return Vector3(static_cast<const SphereCollider*>(this)->radius, 0.0f, 0.0f);
    return static_cast<const BoxCollider*>(this)->size;
}

// The casts are unchecked, so `_kind` must match the concrete class.
WorldShape Collider::ShapeAt(const glm::mat3& linear, const Vector3& origin) const {
    if (_kind == ShapeKind::Sphere) {
        return WorldShape::Sphere(linear, origin, center,
                                  static_cast<const SphereCollider*>(this)->radius);
    }
    return WorldShape::Box(linear, origin, center, static_cast<const BoxCollider*>(this)->size);
}

WorldShape Collider::worldShape() const {
    const Matrix4 m = transform()->localToWorldMatrix();
    // Column 3 of the matrix holds the translation.
    return ShapeAt(glm::mat3(m), Vector3(m[3]));
}

Bounds Collider::bounds() const {
    return worldShape().bounds();
}

void Collider::OnEnable() {
    // Attach may have registered it already, and Register rejects a second registration.
    if (_physics) return;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Register(this);
}

void Collider::OnDisable() {
    if (_physics) _physics->Unregister(this);
}

void Collider::OnDestroy() {
    if (_physics) _physics->Unregister(this);
}

}  // namespace engine
