#pragma once
// A skeleton on a scene object: its posed skeleton and its animation state, advanced every
// frame in the skeleton phase (after tweens, before LateUpdate):
//     animation state update -> apply -> UpdateLocal hooks -> world transforms -> UpdateComplete
// UpdateLocal is where game code overrides a bone's local rotation or position on top of the
// animations (a rabbit's head and pupils); UpdateComplete sees the final world transforms
// (bone followers). WorldSkeleton and InterfaceSkeleton add the two ways of drawing it.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_callbacks.h"

namespace sc {

class SkeletonComponent : public Behaviour {
public:
    // Settings, read when the component wakes (or on Initialize):
    // content name of the skeleton file ("test/test" is content/skeletons/test/test.json).
    std::string skeletonName;
    std::string startingSkin;
    std::string startingAnimation;
    bool startingLoop = true;
    // Multiplies the frame time given to the animation state.
    float timeScale = 1;
    // Animations follow the unscaled clock (interface elements that move while the game is slowed).
    bool useUnscaledTime = false;
    // Stops advancing the animations; the last pose stays.
    bool freeze = false;

    // Builds the skeleton and its state from loaded data (replacing any earlier ones), applies
    // the starting skin and animation and poses it. False when data is null.
    bool Initialize(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const { return _skeleton != nullptr; }

    Skeleton* skeleton() const { return _skeleton.get(); }
    AnimationState* state() const { return _state.get(); }
    const std::shared_ptr<const SkeletonData>& data() const { return _data; }

    // The skeleton's colour alpha (what fades a whole skeleton).
    float GetAlpha() const { return _skeleton ? _skeleton->color.a : 1.0f; }
    void SetAlpha(float alpha);

    // One frame of animation; the skeleton phase calls this with the frame time.
    void UpdateAnimation(float deltaSeconds);
    // Poses the skeleton from its state without advancing time (after changing tracks by hand).
    void ApplyPose();

    SkeletonCallbacks<SkeletonComponent&> UpdateLocal;
    SkeletonCallbacks<SkeletonComponent&> UpdateComplete;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
};

// Every enabled skeleton component, advanced once per frame by the engine's skeleton phase.
class SkeletonSystem {
public:
    // Makes sure the engine runs the skeleton phase (again, after an engine reset).
    static void Install();
    static void Register(SkeletonComponent* c);
    static void Unregister(SkeletonComponent* c);
    // Advances every registered skeleton by the current frame time.
    static void UpdateAll();
    template <class Fn>
    static void ForEach(Fn&& fn) {
        for (SkeletonComponent* c : Active()) fn(*c);
    }

private:
    static std::vector<SkeletonComponent*>& Active();
};

// Skeleton files loaded once by content name and shared by every instance.
class SkeletonLibrary {
public:
    // nullptr (after one error line) when the file is missing or broken.
    static std::shared_ptr<const SkeletonData> Get(const std::string& name);
    static void Clear();
};

}  // namespace sc
