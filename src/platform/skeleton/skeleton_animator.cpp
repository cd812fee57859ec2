/*
 * Runs the active skeletons: UpdateAll walks the registered animators, and each advances its
 * animation, poses its skeleton and calls its listeners. Enabling and disabling put an animator on
 * that list and take it off. Skeleton data comes from a cache by name and is shared between
 * animators, while each has its own Skeleton and AnimationState. Drawing turns the current pose
 * into a draw list and submits it with the caller's sort keys.
 */
#include "platform/skeleton/skeleton_animator.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/resources/resources.h"
#include "platform/skeleton/skeleton_json.h"
#include "platform/skeleton/skeleton_submit.h"

namespace sc {

// --- SkeletonAnimator -------------------------------------------------------------------------

SkeletonAnimator::~SkeletonAnimator() { SkeletonSystem::Unregister(this); }

bool SkeletonAnimator::Initialize(std::shared_ptr<const SkeletonData> data) {
    // Null data leaves an existing skeleton and its animation state in place.
    if (!data) return false;
    _data = std::move(data);
    // Replaces any earlier skeleton, so bone and slot pointers taken from that one are no longer
    // valid.
    _skeleton = std::make_unique<Skeleton>(_data);
    _state = std::make_unique<AnimationState>(_data);
    if (!startingSkin.empty()) {
        // The result is not checked: an unknown skin logs a warning and the default skin stays in
        // use.
        _skeleton->SetSkin(startingSkin);
        _skeleton->SetSlotsToSetupPose();
    }
    if (!startingAnimation.empty()) _state->SetAnimation(0, startingAnimation, startingLoop);
    ApplyPose();
    return true;
}

// The order matters. UpdateLocal listeners can still change the bones the animation has just
// written, and UpdateComplete listeners read world transforms that include those changes. Bones
// changed in UpdateComplete need another UpdateWorldTransform to show.
void SkeletonAnimator::ApplyPose() {
    if (!_skeleton) return;
    _state->Apply(*_skeleton);
    UpdateLocal(*this);
    _skeleton->UpdateWorldTransform();
    UpdateComplete(*this);
}

void SkeletonAnimator::UpdateAnimation(float deltaSeconds) {
    if (!_skeleton) return;
    // Freezing stops only the clock; the pose is still applied and the listeners still run.
    if (!freeze) _state->Update(deltaSeconds * timeScale);
    ApplyPose();
}

Affine2D SkeletonAnimator::SkeletonToWorld() { return Owner().transform()->localToWorldMatrix(); }

Vector3 SkeletonAnimator::BoneWorldPosition(const Bone& bone) {
    // Goes through the virtual SkeletonToWorld, so a subclass with its own units, such as
    // InterfaceSkeleton, gets matching positions.
    return SkeletonToWorld().MultiplyPoint({bone.worldX(), bone.worldY(), 0});
}

void SkeletonAnimator::AnimatorAwake() {
    // A skeleton already set up by code is kept. If the file cannot be loaded, the animator stays
    // without a skeleton and its updates do nothing.
    if (!_skeleton && !skeletonName.empty()) Initialize(SkeletonLibrary::Get(skeletonName));
}

void SkeletonAnimator::AnimatorEnabled() { SkeletonSystem::Register(this); }
void SkeletonAnimator::AnimatorDisabled() { SkeletonSystem::Unregister(this); }

void SkeletonAnimator::DrawPose(RenderContext& ctx, const std::vector<int>& separators, const Color& tint,
                                std::function<SortKey(int layer)> keyOfLayer,
                                std::function<bool(int layer)> layerVisible) {
    // Uses the skeleton without a check, so callers must make sure there is one.
    BuildSkeletonDrawList(*_skeleton, separators, _draw);
    SkeletonSubmit how;
    how.toWorld = SkeletonToWorld();
    how.toPixels = ctx.worldToPixels;
    how.tint = {tint.r, tint.g, tint.b, tint.a};
    how.alpha = ctx.alpha;
    how.clip = ctx.clip;
    how.keyOfLayer = std::move(keyOfLayer);
    how.layerVisible = std::move(layerVisible);
    how.tag = static_cast<std::uint64_t>(Owner().gameObject()->GetInstanceID());
    SubmitSkeletonDraw(_draw, how, ctx.list(), _scratch);
}

// --- SkeletonSystem ---------------------------------------------------------------------------

std::vector<SkeletonAnimator*>& SkeletonSystem::Active() {
    static std::vector<SkeletonAnimator*> active;
    return active;
}

namespace {
// Counts every change of the active list.
std::uint64_t activeVersion = 0;
}  // namespace

void SkeletonSystem::Install() {
    // Register calls this each time; the flag keeps it to one reset listener.
    static bool listening = false;
    if (!listening) {
        listening = true;
        // A reset forgets every object.
        Engine::AddResetListener([] {
            Active().clear();
            ++activeVersion;
        });
    }
}

void SkeletonSystem::Register(SkeletonAnimator* c) {
    Install();
    auto& a = Active();
    // Being listed twice would advance the animation twice in one update.
    if (std::find(a.begin(), a.end(), c) == a.end()) {
        a.push_back(c);
        ++activeVersion;
    }
}

void SkeletonSystem::Unregister(SkeletonAnimator* c) {
    auto& a = Active();
    const auto kept = std::remove(a.begin(), a.end(), c);
    // An animator that is not listed changes nothing, so disabling, destroying and the destructor
    // may all call this in turn.
    if (kept == a.end()) return;
    a.erase(kept, a.end());
    ++activeVersion;
}

void SkeletonSystem::UpdateAll() {
    // Listeners may enable or disable skeletons while this runs: walk a copy, skip the gone.
    std::vector<SkeletonAnimator*> snapshot = Active();
    // Skeletons enabled during the walk are not in the copy and wait for the next call.
    const std::uint64_t version = activeVersion;
    for (SkeletonAnimator* c : snapshot) {
        // Only when the list changed meanwhile can one of the copy be gone.
        const auto& a = Active();
        // The pointer is looked up before it is used, since its object may have been destroyed;
        // with an unchanged version the search is skipped.
        if (activeVersion != version && std::find(a.begin(), a.end(), c) == a.end()) continue;
        c->UpdateAnimation(c->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

// --- SkeletonLibrary --------------------------------------------------------------------------

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>>& Loaded() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> loaded;
    return loaded;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(const std::string& name) {
    auto& loaded = Loaded();
    // A hit may be null, for a file that failed before.
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    auto path = Resources::Locate("skeletons/" + name);
    if (!path)
        Log::Error("Skeleton file skeletons/" + name + ": not found");
    else
        data = LoadSkeletonFile(path->string());
    // Broken files are remembered too, so the error line shows once.
    loaded[name] = data;
    return data;
}

// Drops only the cache's references: animators keep the data they hold, and failed files are tried
// again on the next Get.
void SkeletonLibrary::Clear() { Loaded().clear(); }

}  // namespace sc
