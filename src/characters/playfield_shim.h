/*
 * Declares the types the rabbits' code calls, with empty bodies for the plate, cloud and particle
 * operations. ObjectPooler does real work: AddPool fills a queue per tag with inactive objects,
 * SpawnFromPool takes one out and wakes it, and ReturnToPool puts it back. The queues hold
 * handles, so an object destroyed while waiting can be noticed and skipped.
 */
#pragma once
// BRANCH-ONLY SCAFFOLD, never landed: the few play-field operations the rabbits call, with the
// play-field engineer's signatures, until their files are on main. Deleted at that merge.
#include <string>

#include "platform/core/game_object.h"
#include "platform/skeleton/skeleton_animator.h"
#include "session/cloud_requirement.h"
#include "session/game_settings.h"

namespace sc {

// SpawnFromPool finds this interface by a cast on the object's own components and calls it on
// every spawn, including reuse, so per-visit state is reset here.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnObjectSpawn() = 0;
};

class Ingredient : public Behaviour {};

class IPlateHost {
public:
    virtual ~IPlateHost() = default;
    virtual int InitialRecipeSize() const = 0;
    virtual GameSettings::Type SessionType() const = 0;
    virtual float ComboRatePercent() const = 0;
    virtual int CurrentRabbitMovementDirection() const = 0;
    virtual void OnIngredientTouchdown(Ingredient& ingredient) = 0;
    virtual Transform* ThrowParent() = 0;
};

class Plate : public Behaviour, public IPooledObject {
public:
    static constexpr const char* POOL_TAG = "plate";
    // Not owned, and null until someone sets it.
    IPlateHost* rabbitsController = nullptr;
    void InitBoneFollower(SkeletonAnimator*) {}
    void OnExitAnimation(float) {}
    void Throw() {}
    void Clear() {}
    void OnObjectSpawn() override {}
};

class RecipeScroll : public Behaviour {};

class CloudsController : public Behaviour {
public:
    void SetData(RecipeScroll*, const CloudRequirementList&, int) {}
    void ShowClouds() {}
    void HideClouds() {}
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool e) { _isEnabled = e; }

private:
    bool _isEnabled = false;
};

class FootStepParticleSystem : public Behaviour {
public:
    void Play() {}
    void Stop() {}
    void SetSortingOrder(int) {}
};

class EmojiParticles : public Behaviour {
public:
    void Play(int) {}
};

}  // namespace sc

#include <deque>
#include <map>
namespace sc {
class ObjectPooler : public Behaviour {
public:
    static inline ObjectPooler* Instance = nullptr;
    struct Pool {
        std::string tag;
        Prefab prefab;
        int size = 0;
        bool isExpandable = false;
    };
    // The first pooler to add a pool becomes Instance. Adding a tag again replaces its settings
    // but keeps its queue: two calls with size 3 leave six objects waiting.
    void AddPool(Pool pool) {
        if (!Instance) Instance = this;
        auto& q = _queues[pool.tag];
        _prefabs[pool.tag] = pool;
        for (int i = 0; i < pool.size; ++i) {
            GameObject* go = Instantiate(pool.prefab, transform());
            go->SetActive(false);
            q.push_back(go);
        }
    }
    GameObject* SpawnFromPool(const std::string& tag, Vector3 position, float rotation,
                              Transform* parent = nullptr) {
        auto it = _queues.find(tag);
        if (it == _queues.end()) return nullptr;
        GameObject* go = nullptr;
        // A handle whose object is gone yields null and is dropped, so the loop goes on to the
        // next live one.
        while (!go && !it->second.empty()) {
            go = it->second.front().Get();
            it->second.pop_front();
        }
        if (!go) {
            // An empty pool grows by one object if expandable; otherwise the caller gets null and
            // must be ready for it.
            if (!_prefabs[tag].isExpandable) return nullptr;
            go = Instantiate(_prefabs[tag].prefab, transform());
            go->SetActive(false);
        }
        go->transform()->SetParent(parent, true);
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
        // Components reset themselves after the object is placed but before it becomes active.
        for (const auto& c : go->components())
            if (auto* pooled = dynamic_cast<IPooledObject*>(c.get())) pooled->OnObjectSpawn();
        go->SetActive(true);
        return go;
    }
    void ReturnToPool(const std::string& tag, GameObject* go) {
        // The object must not be null, and should come back once per spawn, as the queue keeps
        // whatever it is given.
        go->SetActive(false);
        go->transform()->SetParent(transform(), true);
        _queues[tag].push_back(go);
    }
    int AvailableCount(const std::string& tag) const {
        auto it = _queues.find(tag);
        return it == _queues.end() ? 0 : static_cast<int>(it->second.size());
    }

protected:
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    std::map<std::string, std::deque<Handle<GameObject>>> _queues;
    std::map<std::string, Pool> _prefabs;
};
}  // namespace sc
