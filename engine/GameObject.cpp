// A node of the scene: activation, children, components and deep copies.
#include "engine/GameObject.h"

#include <vector>

#include "engine/World.h"

namespace engine {

// Keeps the tree of game objects consistent while objects are created, switched on and off, given
// components and copied. A parent owns its children and components, while _parent and _world are
// plain back pointers. _activeInHierarchy caches _activeSelf combined with the parent's own cached
// value, so a change to either must be followed by RefreshActiveInHierarchy, and before any
// callback runs. A null world marks a template, whose components are neither registered nor
// awoken.
GameObject::GameObject(std::string objectName, World* world)
    : name(std::move(objectName)), _world(world) {
    _activeInHierarchy = _activeSelf;
}

namespace {
// Not program state to reset: each entry leaves with its template. Never destroyed, so a
// template that outlives main's statics can still take itself off.
std::vector<const GameObject*>& TemplateList() {
    static auto* list = new std::vector<const GameObject*>();
    return *list;
}
}  // namespace

GameObject::~GameObject() {
    if (_listedTemplate) std::erase(TemplateList(), this);
}

// The caller owns the template; the list holds a bare pointer that the destructor takes out again.
std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    auto made = std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
    made->_listedTemplate = true;
    TemplateList().push_back(made.get());
    return made;
}

const std::vector<const GameObject*>& GameObject::LiveTemplates() {
    return TemplateList();
}

GameObject* GameObject::CreateChild(std::string childName) {
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(childName), _world));
    GameObject* raw = child.get();
    child->_parent = this;
    _children.push_back(std::move(child));
    if (_world) _world->NoteHierarchyChange();
    // The constructor set the cache as for an object without a parent, so under an inactive parent
    // it must be corrected to false.
    raw->RefreshActiveInHierarchy();
    if (_world && _world->_loading) _world->_loadedRoots.push_back(raw);
    return raw;
}

void GameObject::RefreshActiveInHierarchy() {
    // Works from the top down, as each child reads the value its parent has just been given.
    _activeInHierarchy = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    for (auto& child : _children) child->RefreshActiveInHierarchy();
}

namespace {
void CollectActive(GameObject* o, std::vector<GameObject*>& out) {
    // Nothing below an inactive object can be active, so the walk stops here.
    if (!o->activeInHierarchy()) return;
    out.push_back(o);
    for (const auto& child : o->children()) CollectActive(child.get(), out);
}
}  // namespace

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    if (_world) _world->NoteHierarchyChange();
    if (_world == nullptr || _world->_loading) {
        _activeSelf = active;
        RefreshActiveInHierarchy();
        return;
    }
    if (!active) {
        World::LentObjects lent(*_world);
        std::vector<GameObject*>& wereActive = lent.list();
        // Collected before the flag changes; afterwards the walk would stop at this object and
        // find nothing.
        CollectActive(this, wereActive);
        _activeSelf = false;
        RefreshActiveInHierarchy();
        _world->Deactivate(wereActive);
    } else {
        _activeSelf = true;
        RefreshActiveInHierarchy();
        // Under an inactive parent only _activeSelf changes, and no activation follows.
        if (_activeInHierarchy) _world->Activate(this);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    if (_world == nullptr) return;
    _world->Register(c);
    if (_world->_loading || !_activeInHierarchy || _destroyPending) return;
    // Set before the call, so a SetEnabled(true) made inside Awake already counts this component
    // as awoken.
    c->_awoken = true;
    c->Awake();
    // Awake may have disabled, deactivated or destroyed its own component or object, so everything
    // is tested again.
    if (c->_enabled && _activeInHierarchy && !_destroyPending && !c->_destroyed)
        _world->EnableComponent(c);
}

void GameObject::SetWorldRecursive(World* world) {
    _world = world;
    for (auto& child : _children) child->SetWorldRecursive(world);
}

std::unique_ptr<GameObject> GameObject::CloneTree(World* world, CloneMap& map) const {
    auto copy = std::unique_ptr<GameObject>(new GameObject(name, world));
    copy->tag = tag;
    copy->layer = layer;
    copy->_activeSelf = _activeSelf;
    copy->_transform.CopyLocalFrom(_transform);
    // The object and its transform are entered separately, since a reference may point at either.
    map.Add(this, copy.get());
    map.Add(&_transform, &copy->_transform);
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        std::unique_ptr<Component> cc = map.CopyComponent(*c);
        cc->_gameObject = copy.get();
        // Added directly and not through AttachComponent, so no copy is registered or awoken while
        // the tree is half built. The cached activity is not worked out here either; it needs a
        // refresh once the whole copy has its place.
        copy->_components.push_back(std::move(cc));
    }
    for (const auto& child : _children) {
        if (child->_destroyPending) continue;
        auto childCopy = child->CloneTree(world, map);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

}  // namespace engine
