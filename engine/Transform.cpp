// Position, rotation and scale in the hierarchy.
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// Stores only local position, rotation and scale; world values are worked out on request by
// recursing up the parents, so their cost grows with depth. World setters convert back to local
// values through the parent and stamp the change with Touch. SetParent moves the owning pointer
// between a parent's child list and the world's roots, then brings the active state up to date.
Transform* Transform::parent() const {
    GameObject* p = _gameObject->_parent;
    return p ? p->transform() : nullptr;
}

Matrix4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotate, then move. With scale 2, no rotation and position (1,
    // 0, 0), the local point (1, 0, 0) lands at (3, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.0f), _localScale);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    // The node's own rotation and scale don't move its origin, so the parent's matrix is enough.
    return p ? Vector3(p->localToWorldMatrix() * Vector4(_localPosition, 1.0f)) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    _localPosition = p ? Vector3(p->worldToLocalMatrix() * Vector4(world, 1.0f)) : world;
    Touch();
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    // Solves parent * local = world for local: under a parent turned 30 degrees about an axis, a
    // world turn of 90 about it stores 60.
    _localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    Touch();
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    // A per-axis product that ignores rotation, so it is only approximate when a rotated child
    // sits under an unevenly scaled parent.
    return p ? p->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + delta);
    } else {
        // TransformDirection only rotates, so the distance moved is in world units whatever the
        // scale.
        SetPosition(position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about the world's.
        _localRotation = glm::normalize(_localRotation * q);
        Touch();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion q = AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        _localRotation = glm::normalize(_localRotation * q);
        Touch();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 d = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays as it was.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, worldUp));
}

namespace {
// Lists the active part of a subtree, parents before children; an inactive object ends the walk
// down its branch.
void CollectActive(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    out.push_back(o);
    for (const auto& child : o->children()) CollectActive(child.get(), out);
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* me = _gameObject;
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (me->_parent == target) return;
    UA_CHECK(target == nullptr || target->_world == me->_world,
             "parent a template only to a template and a scene object only to a scene object");
    // IsChildOf also counts the object itself, so this rejects self-parenting as well as a cycle
    // of ownership.
    UA_CHECK(target == nullptr || !newParent->IsChildOf(this),
             "choose a parent outside the object's own subtree");
    World* world = me->_world;
    UA_CHECK(me->_parent != nullptr || world != nullptr,
             "leave a template's root where it is: its creator owns it");

    // Read before relinking, since all three are computed through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = me->_activeInHierarchy;
    std::vector<GameObject*> unlisted;  // a template's move lists nothing
    std::optional<World::LentObjects> lent;
    if (world) lent.emplace(*world);
    std::vector<GameObject*>& wereActive = lent ? lent->list() : unlisted;
    // Gathered now because RefreshActiveInHierarchy below changes the flags this walk reads.
    if (wasActive) CollectActive(me, wereActive);

    std::unique_ptr<GameObject> owned;
    if (me->_parent) {
        auto& siblings = me->_parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == me; });
        // Ownership is taken out first; erasing a slot that still held the object would destroy
        // it.
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = world->TakeOwnership(me);
    }
    me->_parent = target;
    // Stamped even when the local values stay the same, because a new parent can change the world
    // pose.
    Touch();
    if (world) world->NoteHierarchyChange();
    if (target) {
        // Pooled objects move between a few parents all through play: a parent that takes
        // children takes room for several at once, so it seldom regrows the list later.
        if (target->_children.size() == target->_children.capacity())
            target->_children.reserve(std::max<size_t>(16, 2 * target->_children.size()));
        target->_children.push_back(std::move(owned));
    } else {
        world->AddRoot(std::move(owned));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vec3::one;
        // Divides out the new parent's scale: world scale 2 under a parent of 4 stores 0.5. An
        // axis where the parent is 0 keeps the world value instead of dividing by zero.
        _localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        Touch();
    }

    me->RefreshActiveInHierarchy();
    // Templates and worlds still loading get their flags refreshed but no Activate or Deactivate
    // call from here.
    if (world == nullptr || world->loading()) return;
    if (wasActive && !me->_activeInHierarchy) {
        // The list from before the move is needed, as the flags no longer tell which objects were
        // active.
        world->Deactivate(wereActive);
    } else if (!wasActive && me->_activeInHierarchy) {
        world->Activate(me);
    }
}

int Transform::childCount() const {
    return static_cast<int>(_gameObject->_children.size());
}

Transform* Transform::GetChild(int index) const {
    UA_CHECK(index >= 0 && index < childCount(),
             "ask only for a child the object has (0 to childCount - 1)");
    return _gameObject->_children[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Takes one name per pass and follows the first child that matches, without backtracking: with
    // two children "a", "a/b" searches only the first. An empty path returns this transform.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->_gameObject->_children) {
            if (child->name == name) {
                next = child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    GameObject* p = _gameObject->_parent;
    // A root reports 0 whatever its place among the world's roots.
    if (!p) return 0;
    for (size_t i = 0; i < p->_children.size(); ++i) {
        if (p->_children[i].get() == _gameObject) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = _gameObject->_parent;
    if (!p) return;
    auto& siblings = p->_children;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    if (p->_world) p->_world->NoteHierarchyChange();
    auto owned = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The index counts after the removal, so the object ends exactly at it: moving A from 0 to 2
    // in A B C D gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Relies on SetSiblingIndex clamping the index to the last place.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this node, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == other) return true;
    }
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

void Transform::CopyLocalFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    Touch();
}

}  // namespace engine
