// A circular pool of scene objects.
#include "game/GameObjectPool.h"

#include <algorithm>

#include "engine/GameObject.h"

GameObjectPool::GameObjectPool(engine::GameObject* parentObject) : parent(parentObject) {}

void GameObjectPool::AddGameObject(engine::GameObject* obj) {
    pool.push_back(obj);
    if (obj != nullptr && parent != nullptr) obj->transform()->SetParent(parent->transform(), true);
    ++count;
}

void GameObjectPool::RemoveGameObject(engine::GameObject* obj) {
    auto it = std::find(pool.begin(), pool.end(), obj);
    if (it == pool.end()) return;
    pool.erase(it);
    --count;
}

bool GameObjectPool::NextGameObject(engine::GameObject*& obj) {
    obj = nullptr;
    const int start = poolNowIndex;
    if (pool.empty()) return false;
    // `count` and the list's length agree unless someone edited the list through
    // GetPoolList(); an index past the list then reads as an empty slot instead of crashing.
    while (true) {
        engine::GameObject* candidate = nullptr;
        const bool inList = poolNowIndex >= 0 && static_cast<size_t>(poolNowIndex) < pool.size();
        if (inList) candidate = pool[static_cast<size_t>(poolNowIndex)];
        if (inList && (candidate == nullptr || !candidate->activeSelf())) {
            obj = candidate;
            return candidate != nullptr;
        }
        ++poolNowIndex;
        if (poolNowIndex >= count) poolNowIndex = 0;
        if (poolNowIndex == start) return false;
    }
}

bool GameObjectPool::GetObject(int index, engine::GameObject*& obj) const {
    obj = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= pool.size()) return false;
    obj = pool[static_cast<size_t>(index)];
    return obj != nullptr;
}
