#pragma once
// The animated part of a skeleton on a scene object: its posed skeleton and its animation
// state, advanced every frame in the skeleton phase (after tweens, before LateUpdate):
//     animation state update -> apply -> UpdateLocal hooks -> world transforms -> UpdateComplete
// UpdateLocal is where game code overrides a bone's local rotation or position on top of the
// animations (a rabbit's head and pupils); UpdateComplete sees the final world transforms
// (bone followers). WorldSkeleton (a world renderer) and InterfaceSkeleton (a canvas graphic)
// are the two components that carry one; code that takes either looks for a SkeletonAnimator.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/geometry.h"
#include "platform/render/draw_list.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_callbacks.h"
#include "platform/skeleton/skeleton_draw.h"

namespace sc {

class RenderContext;
struct Color;

class SkeletonAnimator {
public:
    virtual ~SkeletonAnimator();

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

    // One frame of animation; the skeleton phase calls this with the frame time.
    void UpdateAnimation(float deltaSeconds);
    // Poses the skeleton from its state without advancing time (after changing tracks by hand).
    void ApplyPose();

    // The component this skeleton lives on.
    virtual Behaviour& Owner() = 0;
    // Skeleton space -> world space.
    virtual Affine2D SkeletonToWorld();
    // Where a bone is in the world (its skeleton-space world transform carried through the
    // object's transform).
    Vector3 BoneWorldPosition(const Bone& bone);

    SkeletonCallbacks<SkeletonAnimator&> UpdateLocal;
    SkeletonCallbacks<SkeletonAnimator&> UpdateComplete;

    // What the last draw handed over.
    const SkeletonDrawList& LastDraw() const { return _draw; }

protected:
    // For the owning component's callbacks.
    void AnimatorAwake();
    void AnimatorEnabled();
    void AnimatorDisabled();

    // Hands the current pose, cut into layers at `separators`, to the context's list: placed
    // by SkeletonToWorld and the context's camera, faded by its alpha, cut by its clip, tinted
    // by `tint` and tagged with the owner's instance id. Needs a skeleton.
    // Layers for which `layerVisible` says false are left out.
    void DrawPose(RenderContext& ctx, const std::vector<int>& separators, const Color& tint,
                  std::function<SortKey(int layer)> keyOfLayer,
                  std::function<bool(int layer)> layerVisible = nullptr);

private:
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    SkeletonDrawList _draw;
    std::vector<DrawVertex> _scratch;
};

// Every enabled skeleton, advanced once per frame by the engine's skeleton phase.
class SkeletonSystem {
public:
    // Makes sure the engine runs the skeleton phase (again, after an engine reset).
    static void Install();
    static void Register(SkeletonAnimator* a);
    static void Unregister(SkeletonAnimator* a);
    // Advances every registered skeleton by the current frame time.
    static void UpdateAll();

private:
    static std::vector<SkeletonAnimator*>& Active();
};

// Skeleton files loaded once by content name and shared by every instance.
class SkeletonLibrary {
public:
    // nullptr (after one error line) when the file is missing or broken.
    static std::shared_ptr<const SkeletonData> Get(const std::string& name);
    static void Clear();
};

}  // namespace sc
