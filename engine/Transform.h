// Position, rotation and scale of a game object relative to its parent, and the world values
// derived from them.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
  public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return _gameObject; }

    // Local values, relative to the parent.
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Touch();
    }
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = glm::normalize(q);
        Touch();
    }
    Vector3 localEulerAngles() const { return EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) {
        _localRotation = Euler(e);
        Touch();
    }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Touch();
    }

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    Vector3 lossyScale() const;
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return glm::inverse(rotation()) * d;
    }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec3::up);

    // Hierarchy (the game object owns the children; these are views of it).
    Transform* parent() const;
    // With worldPositionStays the object keeps its world pose; otherwise its local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;

    void CopyLocalFrom(const Transform& other);

    // When the local values were last written or the node was made or moved to another parent,
    // on a clock that only runs forward. A node and its ancestors all older than a reading
    // taken earlier mean the world pose is still what it was then.
    uint64_t changeStamp() const { return _changeStamp; }
    static uint64_t ChangeClock() { return s_changeClock; }

  private:
    void Touch() { _changeStamp = ++s_changeClock; }

    // Never reset between sessions: stamps handed out must stay older than those to come.
    static inline uint64_t s_changeClock = 0;

    GameObject* _gameObject;
    uint64_t _changeStamp = ++s_changeClock;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
};

}  // namespace engine
