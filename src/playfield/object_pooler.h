#pragma once
// The scene's pools of reusable objects ("ingredient", "plate", "rabbit"): copies of a template
// made when the pooler wakes, handed out by tag and taken back when their use is over, so a
// day never builds or destroys them while it runs. One per scene, reached through Instance.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace sc {

class ObjectPooler : public Behaviour {
public:
    struct Pool {
        std::string tag;
        Prefab prefab;
        int size = 0;
        bool isExpandable = false;
    };

    // The one on screen, or nullptr.
    static ObjectPooler* Instance() { return _instance; }

    // Pools to make when the pooler wakes (AddPool makes one at once).
    std::vector<Pool> pools;

    // Makes the pool's copies now; a tag that already has a pool is refused with a warning.
    void AddPool(Pool pool);

    // An object from the pool of `tag` under `parent` at the given world place, told that it
    // was spawned (every IPooledObject on it) and then activated. Nothing when the tag has no
    // pool or its pool is empty and may not grow.
    GameObject* SpawnFromPool(const std::string& tag, Vector3 position, float rotation,
                              Transform* parent = nullptr);
    // The T of an object spawned from the scene's pooler as above; nothing when there is no
    // pooler, the pool has nothing to give, or the object has no T.
    template <class T>
    static T* Spawn(const std::string& tag, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = _instance ? _instance->SpawnFromPool(tag, position, 0, parent) : nullptr;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Deactivates the object, parks it under the pooler and queues it under `tag` again.
    // Objects already queued, destroyed ones and tags without a pool are ignored.
    void ReturnToPool(const std::string& tag, GameObject* go);

    bool HasPool(const std::string& tag) const;
    // Copies made for the tag so far (grows with an expandable pool), and those waiting.
    int PoolSize(const std::string& tag) const;
    int AvailableCount(const std::string& tag) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline ObjectPooler* _instance = nullptr;
    GameObject* Make(const Pool& pool);
    struct Entry {
        Pool pool;
        std::deque<Handle<GameObject>> queue;
    };
    std::map<std::string, Entry> _pools;
};

}  // namespace sc
