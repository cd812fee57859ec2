/*
 * Keeps copies of a template for reuse. Make builds parked copies, Spawn takes the oldest free one
 * or builds another if allowed, and Despawn parks it again. Both lists hold handles, so copies
 * destroyed elsewhere are noticed.
 */
#include "platform/core/object_pool.h"

#include <algorithm>

namespace sc {

GameObjectPool::GameObjectPool(Prefab prefab, int size, bool expandable, Transform* holder)
    : _prefab(std::move(prefab)), _expandable(expandable), _holder(holder), _hasHolder(holder != nullptr) {
    for (int i = 0; i < size; ++i) {
        GameObject* go = Make();
        if (!go) break;
        go->SetActive(false);
        _free.push_back(go);
    }
}

GameObject* GameObjectPool::Make() {
    if (!_prefab) return nullptr;
    GameObject* go = nullptr;
    {
        ObjectBuildScope scope;
        go = _prefab();
        if (!go) return nullptr;
        // Copies start parked and inactive, so they wake only when first spawned.
        go->SetActive(false);
        if (Transform* holder = _holder.Get()) go->transform()->SetParent(holder, false);
    }
    ++_size;
    _all.push_back(go);
    return go;
}

GameObject* GameObjectPool::Spawn(Vector3 position, float rotation, Transform* parent) {
    GameObject* go = nullptr;
    // Handles of dead copies yield null and are dropped here until a live one turns up.
    while (!_free.empty() && !go) {
        go = _free.front().Get();
        _free.pop_front();
    }
    if (!go) {
        if (!_expandable) return nullptr;
        go = Make();
        if (!go) return nullptr;
    }
    go->transform()->SetParent(parent, true);
    // Placement and onSpawn come before activation, so components are enabled with their final
    // position and setup.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    if (onSpawn) onSpawn(go);
    go->SetActive(true);
    return go;
}

void GameObjectPool::Despawn(GameObject* go) {
    if (!go || go->IsDestroyRequested()) return;
    Handle<GameObject> h(go);
    // Objects this pool did not make are ignored.
    if (std::find(_all.begin(), _all.end(), h) == _all.end()) return;
    // A second entry in the queue would let two spawns hand out the same object.
    if (std::find(_free.begin(), _free.end(), h) != _free.end()) return;
    go->SetActive(false);
    go->transform()->SetParent(_holder.Get(), false);
    _free.push_back(h);
}

// Counts live copies only, since dead ones stay queued until Spawn reaches them.
int GameObjectPool::available() const {
    int n = 0;
    for (auto& h : _free) n += h.Get() ? 1 : 0;
    return n;
}

}  // namespace sc
