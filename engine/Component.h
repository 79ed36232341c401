// The base of every behaviour: lifecycle callbacks, routines and scheduled calls owned by one game
// object.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;
class Component;

class Component {
  public:
    Component() = default;
    // Copies carry the fields of the behaviour and its enabled flag; never its engine state.
    Component(const Component& other) : _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle. Awake when the object first becomes active; OnEnable each time the component
    // becomes enabled and active; Start once before its first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Routines: the body runs at once up to its first wait. They end with the owner's
    // deactivation or destruction; disabling the component does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Every routine of this component but the listed ones (stale handles are ignored).
    void StopAllRoutinesExcept(std::initializer_list<RoutineHandle> keep);
    size_t RunningRoutineCount() const { return _routines.size(); }

    // Scheduled calls, run by name after a delay in game time. Stopping routines leaves them
    // alone; destroying the component cancels them.
    void Invoke(std::string_view name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Instantiate support: a copy of this component's fields (see ComponentOf).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Called on each copy once the whole tree is copied and its Refs re-pointed, for whatever
    // else a copy must set up.
    virtual void OnCloned(const CloneMap& /*map*/) {}

    bool IsDestroyed() const { return _destroyed; }

    // The per-frame callbacks a component's class overrides, so the frame visits only those.
    enum FrameCallback : uint8_t {
        FIXED_UPDATE = 1,
        UPDATE = 2,
        LATE_UPDATE = 4,
        ON_GUI = 8,
        ALL_FRAME_CALLBACKS = 15,
    };
    // A class that does not say is called for all of them, as an override may hide anywhere.
    virtual uint8_t FrameCallbacks() const { return ALL_FRAME_CALLBACKS; }

  private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    World* world() const;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false;
    bool _destroyed = false;
    std::vector<RoutineId> _routines;
};

namespace detail {
// Which frame callbacks D (or a base between it and Component) overrides: naming a member
// inherited unchanged from Component gives a pointer to a member of Component.
template <class D>
constexpr uint8_t FrameCallbacksOf() {
    using Plain = void (Component::*)();
    uint8_t mask = 0;
    if (!std::is_same_v<decltype(&D::FixedUpdate), Plain>) mask |= Component::FIXED_UPDATE;
    if (!std::is_same_v<decltype(&D::Update), Plain>) mask |= Component::UPDATE;
    if (!std::is_same_v<decltype(&D::LateUpdate), Plain>) mask |= Component::LATE_UPDATE;
    if (!std::is_same_v<decltype(&D::OnGUI), Plain>) mask |= Component::ON_GUI;
    return mask;
}
}  // namespace detail

// Base for concrete components: supplies Clone() through the copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    uint8_t FrameCallbacks() const override {
        // A class derived further without ComponentOf of its own may override anything.
        if (typeid(*this) != typeid(Derived)) return Component::ALL_FRAME_CALLBACKS;
        return detail::FrameCallbacksOf<Derived>();
    }
};

}  // namespace engine
