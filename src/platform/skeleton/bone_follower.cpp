#include "platform/skeleton/bone_follower.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace sc {

SkeletonAnimator* BoneFollower::GetSkeleton() const { return _owner.Get() ? _skeleton : nullptr; }

bool BoneFollower::SetBone(SkeletonAnimator* skeleton, const std::string& boneName) {
    StopListening();
    _skeleton = skeleton;
    _owner = skeleton ? &skeleton->Owner() : nullptr;
    _boneName = boneName;
    if (!IsValid()) {
        Log::Warning("Bone follower on " + name() + ": no bone '" + boneName + "' to follow");
        return false;
    }
    if (isActiveAndEnabled()) Listen();
    Follow();
    return true;
}

bool BoneFollower::IsValid() const {
    SkeletonAnimator* s = GetSkeleton();
    return s && s->skeleton() && s->skeleton()->Data().FindBone(_boneName) >= 0;
}

void BoneFollower::Listen() {
    SkeletonAnimator* s = GetSkeleton();
    if (!s || _listener) return;
    _listener = s->UpdateComplete.Add([this](SkeletonAnimator&) { Follow(); });
    _listenerOwner = _owner.instanceId();
}

void BoneFollower::StopListening() {
    if (!_listener) return;
    // The skeleton may have gone first; its callbacks went with it.
    SkeletonAnimator* s = GetSkeleton();
    if (s && _owner.instanceId() == _listenerOwner) s->UpdateComplete.Remove(_listener);
    _listener = 0;
    _listenerOwner = 0;
}

void BoneFollower::OnEnable() {
    Listen();
    Follow();
}

void BoneFollower::OnDisable() { StopListening(); }
void BoneFollower::OnDestroy() { StopListening(); }

// Skeletons that are not updated (disabled ones) still carry their followers here.
void BoneFollower::LateUpdate() { Follow(); }

void BoneFollower::Follow() {
    SkeletonAnimator* animator = GetSkeleton();
    if (!animator || !animator->skeleton() || !isActiveAndEnabled()) return;
    Skeleton& skel = *animator->skeleton();
    Bone* bone = skel.FindBone(_boneName);
    if (!bone) return;
    Transform* skelTransform = animator->Owner().transform();
    Transform* t = transform();
    if (t == skelTransform) return;  // it would carry the skeleton along with itself

    Vector3 world = animator->BoneWorldPosition(*bone);
    if (!followZPosition) world.z = t->position().z;
    t->SetPosition(world);

    bool mirrored = skel.scaleX * skel.scaleY < 0;
    if (followBoneRotation) {
        // The direction of the bone's Y axis gives its tilt as seen, mirrored or not; a bone
        // squashed flat (zero Y scale) has none, so its X axis stands in.
        float tilt = std::fabs(bone->b()) + std::fabs(bone->d()) > 1e-6f
                         ? std::atan2(bone->d(), bone->b()) * kRad2Deg - 90.0f
                         : std::atan2(bone->c(), bone->a()) * kRad2Deg + (mirrored ? 180.0f : 0.0f);
        t->SetRotation(skelTransform->rotation() + tilt);
    }
    if (followSkeletonFlip) {
        Vector3 s = t->localScale();
        float wantX = mirrored ? -std::fabs(s.x) : std::fabs(s.x);
        if (s.x != wantX) t->SetLocalScale({wantX, s.y, s.z});
    }
}

}  // namespace sc
