// The live objects of the scene and the lifecycle calls the frame makes on their components.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/ScheduledCalls.h"

namespace engine {

class World {
  public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    RoutineScheduler& routines() { return _routines; }
    ScheduledCalls& scheduledCalls() { return _calls; }

    // The frame count and game time that routines and scheduled calls measure against.
    void SetClock(uint64_t frame, double time);
    uint64_t frame() const { return _frame; }
    double time() const { return _time; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A deep copy of `original` (children, components and their fields). Without a parent the
    // copy keeps the original's local values as world values; with one, as local values.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The same, leaving in `map` what was copied and every Ref of the copy's components.
    GameObject* Instantiate(const GameObject& original, Transform* parent, CloneMap& map);
    GameObject* Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    // Takes effect at the end of the frame; the object gets no further Start, Update or
    // OnEnable from the moment of the call. Its OnDisable and OnDestroy run at removal.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    // First object (depth first over the roots) with this name that is active in the hierarchy.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : _components) {
            if (!c || c->_destroyed) continue;
            if (T* t = detail::As<T>(c); t && c->gameObject()->activeInHierarchy()) return t;
        }
        return nullptr;
    }
    size_t ObjectCount() const;
    // Moves on whenever an object is made, destroyed, activated, deactivated, re-parented or
    // reordered, or gains a component: whoever keeps a list gathered from the tree can tell in
    // one look whether it still holds. Tags and names are not watched (set them as the object
    // is built).
    uint64_t hierarchyVersion() const { return _hierarchyVersion; }
    size_t ComponentCount() const { return _components.size(); }

    // While loading, new objects get no Awake or OnEnable until EndLoading, so a scene builder
    // can set every field first, like a scene read from a file.
    void BeginLoading();
    void EndLoading();
    bool loading() const { return _loading; }

    // Phases of the frame.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void OnGUI();
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    // Removes destroyed objects and components (end of the frame).
    void FlushDestroyed();
    // Destroys every object except those kept across loads, and removes them at once.
    void UnloadScene();

    // Hooks for the engine's systems (physics) to learn of contacts' owners going away.
    std::function<void(Component*)> onComponentRemoved;

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void NoteHierarchyChange() { ++_hierarchyVersion; }
    // A list of objects lent for the length of one call, emptied; calls nest (a handler of a
    // deactivation deactivates something else), so each depth has a list of its own, kept with
    // its memory for the next call at that depth.
    class LentObjects {
      public:
        explicit LentObjects(World& world);
        ~LentObjects() { --_world._objectListsLent; }
        LentObjects(const LentObjects&) = delete;
        LentObjects& operator=(const LentObjects&) = delete;
        std::vector<GameObject*>& list() { return _list; }

      private:
        World& _world;
        std::vector<GameObject*>& _list;
    };
    void Register(Component* c);
    void Activate(GameObject* root);
    void Deactivate(const std::vector<GameObject*>& wereActive);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void MarkDestroyed(GameObject* object);
    void Teardown(GameObject* object);
    std::unique_ptr<GameObject> TakeOwnership(GameObject* object);
    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    template <class Fn>
    void ForEachRunnable(const std::vector<Component*>& list, Fn&& fn);
    template <class Fn>
    void ForEachAwake(Fn&& fn);

    RoutineScheduler _routines;
    ScheduledCalls _calls;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _components;  // every live component, in creation order
    // Those of them whose class overrides each frame callback, in the same order.
    std::vector<Component*> _fixedUpdaters, _updaters, _lateUpdaters, _guiDrawers;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startBatch;  // the starts being run, trading memory with the queue
    std::deque<std::vector<GameObject*>> _objectLists;  // lent by LentObjects, by depth
    size_t _objectListsLent = 0;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<GameObject*> _loadedRoots;
    uint64_t _hierarchyVersion = 0;
    uint64_t _frame = 0;
    double _time = 0.0;
    bool _loading = false;
    bool _flushing = false;
};

}  // namespace engine
