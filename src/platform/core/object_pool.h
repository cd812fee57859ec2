#pragma once
// A pool of objects built from one template. Spawned objects are activated under the given
// parent; despawned ones are deactivated and parked under the pool's holder. Game pools
// (with their own spawn interfaces) build on this.
#include <deque>
#include <functional>

#include "platform/core/game_object.h"

namespace sc {

class GameObjectPool {
public:
    // `holder` parks the inactive copies (nullptr: they stay at the scene root). `size`
    // copies are made at once; an expandable pool makes more when it runs dry.
    GameObjectPool(Prefab prefab, int size, bool expandable, Transform* holder = nullptr);

    // nullptr when the pool is empty and may not grow.
    GameObject* Spawn(Vector3 position, float rotation, Transform* parent = nullptr);
    // Objects of other pools or already destroyed ones are ignored.
    void Despawn(GameObject* go);

    // Called on each spawned object before it is activated.
    std::function<void(GameObject*)> onSpawn;

    int size() const { return _size; }
    int available() const;

private:
    GameObject* Make();
    Prefab _prefab;
    int _size = 0;
    bool _expandable = false;
    Handle<Transform> _holder;
    bool _hasHolder = false;
    std::deque<Handle<GameObject>> _free;
    std::vector<Handle<GameObject>> _all;
};

}  // namespace sc
