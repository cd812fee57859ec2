#pragma once
// BRANCH-ONLY SCAFFOLD, never landed: the few play-field operations the rabbits call, with the
// play-field engineer's signatures, until their files are on main. Deleted at that merge.
#include <string>

#include "platform/core/game_object.h"
#include "platform/skeleton/skeleton_animator.h"
#include "session/cloud_requirement.h"
#include "session/game_settings.h"

namespace sc {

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

namespace sc {
class ObjectPooler : public Behaviour {
public:
    static inline ObjectPooler* Instance = nullptr;
    void ReturnToPool(const std::string&, GameObject* go) { go->SetActive(false); }
};
}  // namespace sc
