// The live objects of the scene and the lifecycle calls the frame makes on their components.
#include "engine/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Check.h"

namespace engine {

// Keeps the tree of live objects and drives their components from creation to removal. Root
// objects are owned here and children by their parents, while the component lists hold plain
// pointers that must be purged before the memory goes. A new component is registered, then woken
// and enabled by Activate, queued for Start, and only after that reached by the frame sweeps.
// Destroying only marks and queues; FlushDestroyed later runs the callbacks, unlinks and frees.
// Callbacks may create or destroy objects at nearly every step, which is why the loops work on
// indexes, snapshots and swapped-out queues.
World::World() = default;

World::~World() {
    // Routines reference their owners; end them before the objects go.
    for (Component* c : _components) {
        if (c) {
            // A copy of the ids, so the loop does not depend on whether Stop changes the
            // component's own list.
            const std::vector<RoutineId> ids = c->_routines;
            for (RoutineId id : ids) _routines.Stop(id);
        }
    }
    // Members die in reverse order of declaration, so the component lists would go before the
    // roots. Clearing here frees the objects while the rest of the world is still whole.
    _roots.clear();
}

void World::SetClock(uint64_t frame, double time) {
    _frame = frame;
    _time = time;
    _routines.SetClock(frame, time);
}

// The lists sit in a deque because emplace_back there leaves references to earlier elements valid,
// and outer calls still hold theirs. With no lists yet, the first loan creates list 0 and a loan
// nested in it list 1; once both end the count is back at 0 and the next call reuses list 0 with
// its capacity.
World::LentObjects::LentObjects(World& world)
    : _world(world),
      _list(world._objectListsLent < world._objectLists.size()
                ? world._objectLists[world._objectListsLent]
                : world._objectLists.emplace_back()) {
    ++_world._objectListsLent;
    _list.clear();
}

// Adds the component to the full list and to one list for each frame callback in its mask, so a
// sweep visits only components that want it. The order of registration is the order of the sweeps.
void World::Register(Component* c) {
    NoteHierarchyChange();
    _components.push_back(c);
    // Room for the routines it may run, taken as the scene is built rather than at its first
    // routine, which may come in the middle of play (a countdown, a camera check).
    c->_routines.reserve(RoutineScheduler::OWNER_ROOM);
    const uint8_t callbacks = c->FrameCallbacks();
    if (callbacks & Component::FIXED_UPDATE) _fixedUpdaters.push_back(c);
    if (callbacks & Component::UPDATE) _updaters.push_back(c);
    if (callbacks & Component::LATE_UPDATE) _lateUpdaters.push_back(c);
    if (callbacks & Component::ON_GUI) _guiDrawers.push_back(c);
}

// An index outside the current roots, including the default -1, appends. With three roots, index 1
// lands between the first and second, while 3 goes to the end.
void World::AddRoot(std::unique_ptr<GameObject> object, int index) {
    NoteHierarchyChange();
    object->_parent = nullptr;
    if (index < 0 || index >= static_cast<int>(_roots.size())) {
        _roots.push_back(std::move(object));
    } else {
        _roots.insert(_roots.begin() + index, std::move(object));
    }
}

// Moves the pointer out before erasing its emptied slot, so the object survives and the caller
// becomes its owner. Children are not found here, since their parent holds them.
std::unique_ptr<GameObject> World::TakeOwnership(GameObject* object) {
    auto it =
        std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == object; });
    UA_CHECK(it != _roots.end(), "hand over only a root object of this world");
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    if (parent) return parent->gameObject()->CreateChild(std::move(name));
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject* raw = object.get();
    AddRoot(std::move(object));
    raw->RefreshActiveInHierarchy();
    // Only roots are noted: EndLoading activates from the root down and so reaches the children.
    if (_loading) _loadedRoots.push_back(raw);
    return raw;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    return Instantiate(original, parent, map);
}

// Clones the tree, attaches it, and then works in passes over all the copied components:
// references first, OnCloned next, registration after that, and activation last. OnCloned can
// therefore rely on repointed references, and Awake on registered components.
GameObject* World::Instantiate(const GameObject& original, Transform* parent, CloneMap& map) {
    std::unique_ptr<GameObject> copy = original.CloneTree(this, map);
    GameObject* raw = copy.get();
    NoteHierarchyChange();
    if (parent) {
        UA_CHECK(parent->gameObject()->world() == this,
                 "instantiate under a scene object of this world, not under a template");
        copy->_parent = parent->gameObject();
        parent->gameObject()->_children.push_back(std::move(copy));
    } else {
        AddRoot(std::move(copy));
    }
    raw->RefreshActiveInHierarchy();
    // Every copy is complete before any of them is told about the others.
    std::vector<Component*> copies;
    std::vector<GameObject*> stack{raw};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->_components) copies.push_back(c.get());
        // Children are pushed in reverse so that they pop in their own order. A root with children
        // A and B, where A has a child A1, yields root, A, A1, B, and the components are
        // registered in that order.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
            stack.push_back(it->get());
    }
    map.RepointRefs();
    for (Component* c : copies) c->OnCloned(map);
    for (Component* c : copies) Register(c);
    if (_loading) {
        // Noted even when it has a parent, unlike in CreateGameObject, because the parent may
        // already be awake and would not pass the activation on.
        _loadedRoots.push_back(raw);
    } else if (raw->_activeInHierarchy) {
        Activate(raw);
    }
    return raw;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // The pose is applied before the copy wakes, so Awake sees where it stands.
    const bool wasLoading = _loading;
    // Posing as a scene load makes the inner call note the copy instead of activating it. Outside
    // a real load that note is taken back below and the copy is activated here; inside one it
    // stays for EndLoading.
    _loading = true;
    GameObject* raw = Instantiate(original, parent);
    _loading = wasLoading;
    if (!wasLoading) _loadedRoots.pop_back();
    raw->transform()->SetPosition(position);
    raw->transform()->SetRotation(rotation);
    if (!wasLoading && raw->_activeInHierarchy) Activate(raw);
    return raw;
}

// The flag is set before OnEnable, so enabling again from within the handler does nothing.
// _startQueued keeps a component that is switched off and on before its Start from entering the
// queue twice.
void World::EnableComponent(Component* c) {
    if (c->_enabledCalled) return;
    c->_enabledCalled = true;
    c->OnEnable();
    if (!c->_started && !c->_startQueued && !c->_destroyed) {
        c->_startQueued = true;
        _pendingStart.push_back(c);
    }
}

// Pairs OnDisable with an earlier OnEnable. A queued Start stays in the queue, and
// RunPendingStarts drops it if the component is still disabled by then.
void World::DisableComponent(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    c->OnDisable();
}

// Wakes and enables an object's components in order, then goes down into its children. Awake runs
// once per component, while OnEnable can come again with each later activation.
void World::Activate(GameObject* root) {
    if (!root->_activeInHierarchy || root->_destroyPending) return;
    // By index with the size read anew, since Awake or OnEnable may add components to this object
    // and move the vector's storage.
    for (size_t i = 0; i < root->_components.size(); ++i) {
        Component* c = root->_components[i].get();
        if (c->_destroyed) continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        // The handler just run may have deactivated or destroyed this object, in which case its
        // remaining components and its children must not be woken. The same holds after OnEnable.
        if (!root->_activeInHierarchy || root->_destroyPending) return;
        if (c->_enabled && !c->_destroyed) EnableComponent(c);
        if (!root->_activeInHierarchy || root->_destroyPending) return;
    }
    // The children are copied first because their handlers may change the list being walked. A
    // child that has moved to another parent in the meantime is passed over.
    LentObjects lent(*this);
    std::vector<GameObject*>& children = lent.list();
    for (auto& child : root->_children) children.push_back(child.get());
    for (GameObject* child : children) {
        if (child->_parent == root) Activate(child);
    }
}

// All the OnDisable calls come before any routine is stopped, so a routine started by one of those
// handlers on these objects is ended too.
void World::Deactivate(const std::vector<GameObject*>& wereActive) {
    for (GameObject* o : wereActive) {
        for (auto& c : o->_components) DisableComponent(c.get());
    }
    for (GameObject* o : wereActive) {
        for (auto& c : o->_components) c->StopAllRoutines();
    }
}

void World::BeginLoading() {
    UA_CHECK(!_loading, "end one scene load before beginning another");
    _loading = true;
    _loadedRoots.clear();
}

void World::EndLoading() {
    UA_CHECK(_loading, "begin a scene load before ending it");
    // Loading ends before the first Awake, so objects that handlers create are activated at once.
    // The list is swapped out so that the walk does not depend on the member.
    _loading = false;
    std::vector<GameObject*> loaded;
    loaded.swap(_loadedRoots);
    for (GameObject* o : loaded) Activate(o);
}

template <class Fn>
void World::ForEachRunnable(const std::vector<Component*>& list, Fn&& fn) {
    // By index and up to the count at the start: components made by a callback (the list may
    // grow under it) wait for the next sweep.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component enabled after RunPendingStarts is skipped until its Start has run, so no
        // frame callback comes before Start.
        if (!c->_started || !c->_enabledCalled || c->_destroyed || c->_gameObject->_destroyPending)
            continue;
        fn(c);
    }
}

// Runs the queued starts as one batch; whatever a Start enables goes into the emptied queue and
// waits for the next call. A component found disabled loses its place but has _startQueued
// cleared, so enabling it again queues it anew.
void World::RunPendingStarts() {
    _startBatch.clear();
    _startBatch.swap(_pendingStart);
    for (Component* c : _startBatch) {
        c->_startQueued = false;
        if (c->_started || c->_destroyed || c->_gameObject->_destroyPending || !c->_enabledCalled)
            continue;
        c->_started = true;
        c->Start();
    }
    _startBatch.clear();
}

void World::FixedUpdate() {
    ForEachRunnable(_fixedUpdaters, [](Component* c) { c->FixedUpdate(); });
}
void World::Update() {
    ForEachRunnable(_updaters, [](Component* c) { c->Update(); });
}
void World::LateUpdate() {
    ForEachRunnable(_lateUpdaters, [](Component* c) { c->LateUpdate(); });
}
void World::OnGUI() {
    ForEachRunnable(_guiDrawers, [](Component* c) { c->OnGUI(); });
}
// Looser than ForEachRunnable: a component that is disabled or has not started yet still hears of
// the change, as long as it is awake on an active object.
template <class Fn>
void World::ForEachAwake(Fn&& fn) {
    // Components created by a handler hear of the next change, not this one.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_awoken && !c->_destroyed && c->_gameObject->_activeInHierarchy &&
            !c->_gameObject->_destroyPending) {
            fn(c);
        }
    }
}

void World::ApplicationPause(bool paused) {
    ForEachAwake([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::ApplicationFocus(bool focused) {
    ForEachAwake([focused](Component* c) { c->OnApplicationFocus(focused); });
}

// Flags the whole subtree at once, so activation, starts and sweeps pass it over from now on. The
// objects stay in the tree, and their components keep _destroyed unset until FlushDestroyed.
void World::MarkDestroyed(GameObject* object) {
    object->_destroyPending = true;
    for (auto& c : object->_components) {
        c->StopAllRoutines();
        c->CancelInvoke();
    }
    for (auto& child : object->_children) MarkDestroyed(child.get());
}

// Only the object itself is queued, since its subtree goes with it. A second call, or one for a
// child of an object already destroyed, finds the flag set and returns.
void World::Destroy(GameObject* object) {
    if (object == nullptr || object->_destroyPending) return;
    UA_CHECK(object->_world == this, "destroy an object through the world that holds it");
    NoteHierarchyChange();
    MarkDestroyed(object);
    _destroyQueue.push_back(object);
}

// Ends the component's routines and invokes now and leaves OnDisable, OnDestroy and the freeing to
// FlushDestroyed. The flag hides it from sweeps and lookups until then.
void World::Destroy(Component* component) {
    if (component == nullptr || component->_destroyed) return;
    component->StopAllRoutines();
    component->CancelInvoke();
    component->_destroyed = true;
    NoteHierarchyChange();
    _componentDestroyQueue.push_back(component);
}

// The flag goes on the topmost ancestor because UnloadScene looks only at roots, so calling this
// for a child keeps the whole tree.
void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    GameObject* root = object;
    while (root->_parent) root = root->_parent;
    root->_dontDestroyOnLoad = true;
}

// Runs the closing callbacks from the parent down without freeing anything. OnDisable needs an
// earlier OnEnable and OnDestroy an earlier Awake, so an object that never woke goes quietly.
void World::Teardown(GameObject* object) {
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        // Components destroyed on their own get their callbacks from the component queue in
        // FlushDestroyed.
        if (c->_destroyed) continue;
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
        if (c->_awoken) c->OnDestroy();
        // After the callbacks, because those may have started routines or invokes of their own.
        c->StopAllRoutines();
        c->CancelInvoke();
    }
    for (size_t i = 0; i < object->_children.size(); ++i) Teardown(object->_children[i].get());
}

void World::FlushDestroyed() {
    // A callback that flushes again returns here, and the outer loop takes another round for
    // objects queued in the meantime.
    if (_flushing) return;
    _flushing = true;
    if (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) NoteHierarchyChange();
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<GameObject*> objects;
        objects.swap(_destroyQueue);
        std::vector<Component*> components;
        components.swap(_componentDestroyQueue);

        // Every teardown callback of the batch runs before anything of it is freed.
        for (GameObject* o : objects) Teardown(o);
        for (Component* c : components) {
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
            if (c->_awoken) c->OnDestroy();
            c->StopAllRoutines();
        }

        // An object whose ancestor is also in the batch goes with that ancestor.
        const std::unordered_set<GameObject*> batch(objects.begin(), objects.end());
        // Both are queued when the child was destroyed before its ancestor. Unlinking only the
        // topmost ones keeps a child from being taken out of a tree that is itself going.
        std::vector<GameObject*> tops;
        for (GameObject* o : objects) {
            bool covered = false;
            for (GameObject* p = o->_parent; p && !covered; p = p->_parent)
                covered = batch.count(p) > 0;
            if (!covered) tops.push_back(o);
        }
        std::vector<std::unique_ptr<GameObject>> doomed;
        for (GameObject* o : tops) {
            std::vector<GameObject*> stack{o};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                // Marks the components for the purge of the lists below, which goes by this flag
                // alone.
                for (auto& c : g->_components) c->_destroyed = true;
                for (auto& child : g->_children) stack.push_back(child.get());
            }
            if (o->_parent) {
                auto& siblings = o->_parent->_children;
                auto it = std::find_if(siblings.begin(), siblings.end(),
                                       [&](auto& c) { return c.get() == o; });
                // Ownership moves to doomed before the empty slot is erased, so the object stays
                // in memory until the lists are purged.
                doomed.push_back(std::move(*it));
                siblings.erase(it);
            } else {
                doomed.push_back(TakeOwnership(o));
            }
        }
        // Lone components go from their owners first, while every owner is still in memory.
        std::vector<std::unique_ptr<Component>> doomedComponents;
        for (Component* c : components) {
            GameObject* owner = c->_gameObject;
            if (owner->_destroyPending) continue;  // freed with its object below
            auto& list = owner->_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == c; });
            if (it != list.end()) {
                doomedComponents.push_back(std::move(*it));
                list.erase(it);
            }
        }
        // The test reads the component itself, so the purge has to come before the two clears that
        // free the memory. remove_if keeps the survivors in their order of creation.
        auto gone = [](Component* c) { return c->_destroyed; };
        for (auto* list : {&_components, &_fixedUpdaters, &_updaters, &_lateUpdaters, &_guiDrawers})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(), gone),
                            _pendingStart.end());
        doomedComponents.clear();
        doomed.clear();
    }
    _flushing = false;
}

// Roots flagged by DontDestroyOnLoad stay with their whole trees. Called from a teardown callback,
// the flush returns at once and the running one removes what was queued here.
void World::UnloadScene() {
    std::vector<GameObject*> doomed;
    for (auto& root : _roots) {
        if (!root->_dontDestroyOnLoad) doomed.push_back(root.get());
    }
    for (GameObject* o : doomed) Destroy(o);
    FlushDestroyed();
}

namespace {
// Looks at an object before its children, and an inactive or destroyed object hides its whole
// subtree. An empty name or tag means that criterion is not used, so Find with an empty name finds
// nothing.
GameObject* FindIn(const GameObject* o, std::string_view name, std::string_view tag) {
    if (!o->activeInHierarchy() || o->IsDestroyed()) return nullptr;
    if ((!name.empty() && o->name == name) || (!tag.empty() && o->tag == tag))
        return const_cast<GameObject*>(o);
    for (const auto& child : o->children()) {
        if (GameObject* found = FindIn(child.get(), name, tag)) return found;
    }
    return nullptr;
}
size_t CountIn(const GameObject* o) {
    size_t n = 1;
    for (const auto& child : o->children()) n += CountIn(child.get());
    return n;
}
}  // namespace

GameObject* World::Find(std::string_view name) const {
    for (const auto& root : _roots) {
        if (GameObject* found = FindIn(root.get(), name, {})) return found;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& root : _roots) {
        if (GameObject* found = FindIn(root.get(), {}, tag)) return found;
    }
    return nullptr;
}

// Counts inactive objects too, and destroyed ones until they are flushed.
size_t World::ObjectCount() const {
    size_t n = 0;
    for (const auto& root : _roots) n += CountIn(root.get());
    return n;
}

}  // namespace engine
