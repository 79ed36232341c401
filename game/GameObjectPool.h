// A circular pool of scene objects (the zombies): an inactive object is free for the next taker.
#pragma once

#include <vector>

namespace engine {
class GameObject;
}

// A plain class, not a component. The pool holds references only: the objects belong to the
// scene, and the pool never activates or deactivates them; the taker activates what it gets
// and something else puts it away by deactivating it.
class GameObjectPool {
  public:
    explicit GameObjectPool(engine::GameObject* parent);

    // Search cursor: where the next search for a free object starts.
    int poolNowIndex = 0;
    // Objects added minus objects removed; the cursor wraps here.
    int count = 0;
    // Every pooled object is placed under this container.
    engine::GameObject* parent = nullptr;
    // The pooled objects in the order they were added.
    std::vector<engine::GameObject*> pool;

    // Appends `obj` and puts it under `parent`, keeping its world position.
    void AddGameObject(engine::GameObject* obj);
    // Forgets `obj`; `count` drops only when it was there.
    void RemoveGameObject(engine::GameObject* obj);
    // A free object from the cursor on, wrapping once around. The cursor stays on the object
    // handed out, so the next search starts there and moves on once the taker has activated it.
    bool NextGameObject(engine::GameObject*& obj);
    // The number of pooled objects (a count, whatever the name says).
    int lastIndex() const { return static_cast<int>(pool.size()); }
    int GetCurrentPoolNowIndex() const { return poolNowIndex; }
    // The object at `index`; false and null outside the list or for an empty slot.
    bool GetObject(int index, engine::GameObject*& obj) const;
    // The list itself, shared with the pool.
    std::vector<engine::GameObject*>& GetPoolList() { return pool; }
};
