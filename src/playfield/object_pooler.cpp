/*
 * Keeps one queue of sleeping objects per tag. AddPool fills a queue up front, SpawnFromPool takes
 * from its front and ReturnToPool appends at its end, so the object idle longest goes out first.
 * Objects in use are not tracked here: whoever holds one has to hand it back, under the tag it
 * came from. The queues hold handles, so an object destroyed while it waits is noticed at the next
 * spawn.
 */
#include "playfield/object_pooler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "playfield/i_pooled_object.h"

namespace sc {

void ObjectPooler::Awake() {
    // The first pooler awake keeps the shared slot; a later one still makes its own pools.
    if (!_instance) _instance = this;
    // Pools given before waking are made now; those added since are made already.
    for (const Pool& p : pools)
        if (!_pools.count(p.tag)) AddPool(p);
}

void ObjectPooler::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ObjectPooler::AddPool(Pool pool) {
    if (_pools.count(pool.tag)) {
        Log::Warning("ObjectPooler: a pool with tag " + pool.tag + " exists already");
        return;
    }
    Entry& e = _pools[pool.tag];
    e.pool = pool;
    // Size restarts at zero and counts copies really made, so a missing prefab leaves an empty
    // pool of size 0.
    e.pool.size = 0;
    for (int i = 0; i < pool.size; ++i) {
        GameObject* go = Make(e.pool);
        if (!go) break;
        e.queue.push_back(go);
        ++e.pool.size;
    }
}

// A copy wakes once, active, and is then put to sleep, so its own set-up has run before the
// first spawn tells it anything.
GameObject* ObjectPooler::Make(const Pool& pool) {
    if (!pool.prefab) return nullptr;
    GameObject* go = Instantiate(pool.prefab, transform());
    if (!go) return nullptr;
    go->SetActive(false);
    return go;
}

GameObject* ObjectPooler::SpawnFromPool(const std::string& tag, Vector3 position, float rotation,
                                        Transform* parent) {
    auto it = _pools.find(tag);
    if (it == _pools.end()) {
        Log::Warning("Pool with tag " + tag + " doesn't exist.");
        return nullptr;
    }
    Entry& e = it->second;
    GameObject* go = nullptr;
    // Dead handles met on the way are dropped for good: a queue of dead, dead, live yields the
    // third and ends empty.
    while (!go && !e.queue.empty()) {
        go = e.queue.front().Get();
        e.queue.pop_front();
        if (go && go->IsDestroyRequested()) go = nullptr;
    }
    if (!go) {
        if (!e.pool.isExpandable) return nullptr;
        go = Make(e.pool);
        if (!go) return nullptr;
        ++e.pool.size;
    }
    // The parent is set before the place, so reparenting cannot shift the final position. The
    // spawn hooks come after both and may read them.
    go->transform()->SetParent(parent, true);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    for (const auto& c : go->components())
        if (auto* pooled = dynamic_cast<IPooledObject*>(c.get())) pooled->OnObjectSpawn();
    go->SetActive(true);
    return go;
}

void ObjectPooler::ReturnToPool(const std::string& tag, GameObject* go) {
    auto it = _pools.find(tag);
    if (it == _pools.end() || !go || go->IsDestroyRequested()) return;
    Handle<GameObject> h(go);
    auto& q = it->second.queue;
    // An object queued twice would be handed to two users at once.
    if (std::find(q.begin(), q.end(), h) != q.end()) return;
    go->SetActive(false);
    go->transform()->SetParent(transform(), true);
    q.push_back(h);
}

bool ObjectPooler::HasPool(const std::string& tag) const { return _pools.count(tag) > 0; }

int ObjectPooler::PoolSize(const std::string& tag) const {
    auto it = _pools.find(tag);
    return it == _pools.end() ? 0 : it->second.pool.size;
}

int ObjectPooler::AvailableCount(const std::string& tag) const {
    auto it = _pools.find(tag);
    if (it == _pools.end()) return 0;
    return static_cast<int>(std::count_if(it->second.queue.begin(), it->second.queue.end(),
                                          [](const Handle<GameObject>& h) { return h.IsAlive(); }));
}

}  // namespace sc
