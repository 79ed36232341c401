// A node of the scene: name, tag, layer, activation, a transform, ordered children and components.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class World;

namespace detail {
// Whether a component is a T, found by dynamic_cast once per concrete class and remembered: the
// answer depends on the two classes alone. Each entry is one word (the class's type_info with
// the answer in its low bit), so a reader never sees half of an entry.
template <class T>
T* As(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        constexpr size_t ENTRIES = 64;
        static std::atomic<uintptr_t> seen[ENTRIES];
        // Bound to a name first: g++ 12 takes `&typeid(*c)` written inside the cast, in a
        // template, for one address whatever the class.
        const std::type_info& info = typeid(*c);
        const auto type = reinterpret_cast<uintptr_t>(&info);
        std::atomic<uintptr_t>& entry = seen[(type >> 4) % ENTRIES];
        uintptr_t known = entry.load(std::memory_order_relaxed);
        if ((known & ~uintptr_t{1}) != type) {
            known = type | (dynamic_cast<T*>(c) != nullptr ? 1u : 0u);
            entry.store(known, std::memory_order_relaxed);
        }
        if ((known & 1u) == 0) return nullptr;
        if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);  // a cross-cast to an interface beside Component
        }
    }
}
}  // namespace detail

class GameObject {
  public:
    // A template: an object outside every scene, never updated, copied by Instantiate.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);
    // Every template made by CreateTemplate that still exists, oldest first (for checks that
    // must cover all of a scene's templates).
    static const std::vector<const GameObject*>& LiveTemplates();

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsTemplate() const { return _world == nullptr; }
    bool IsDestroyed() const { return _destroyPending; }
    World* world() const { return _world; }
    GameObject* parent() const { return _parent; }

    // A new child of this object (a template's child when this is a template).
    GameObject* CreateChild(std::string childName);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (T* t = detail::As<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // fn(T*) for each of this object's components that is a T, in order, with no list made.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (T* t = detail::As<T>(c.get())) fn(t);
        }
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentInChildren<T>([&](T* t) { out.push_back(t); }, includeInactive);
        return out;
    }
    // fn(T*) for what GetComponentsInChildren would return, in its order, with no list made.
    template <class T, class Fn>
    void ForEachComponentInChildren(Fn&& fn, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate()) return;
        ForEachComponent<T>(fn);
        for (const auto& child : _children)
            child->ForEachComponentInChildren<T>(fn, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // Room for this many children, for a parent that pooled objects join all through play.
    void ReserveChildren(size_t count) { _children.reserve(count); }

  private:
    friend class Transform;
    friend class World;
    friend class Component;

    GameObject(std::string objectName, World* world);

    void AttachComponent(std::unique_ptr<Component> component);
    // Recomputes the cached activeInHierarchy of this subtree from the parent's.
    void RefreshActiveInHierarchy();
    std::unique_ptr<GameObject> CloneTree(World* world, CloneMap& map) const;
    void SetWorldRecursive(World* world);

    Transform _transform{this};
    World* _world;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    bool _dontDestroyOnLoad = false;
    bool _listedTemplate = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
