#pragma once
// Keeps an object on a bone of a skeleton: at the bone's world position and turned with it,
// every frame once the skeleton's world transforms are final. Options: keep the object's own
// Z instead of the skeleton's, and follow or ignore the skeleton's mirroring (a mirrored
// follower gets a negative X scale; an unmirrored one stays the right way round and only
// takes the bone's visible tilt).
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/skeleton/skeleton_animator.h"

namespace sc {

class BoneFollower : public Behaviour {
public:
    bool followBoneRotation = true;
    bool followZPosition = true;
    bool followSkeletonFlip = true;

    // Starts following `bone` of `skeleton`; false (and nothing followed) when either is missing.
    bool SetBone(SkeletonAnimator* skeleton, const std::string& boneName);
    // The followed skeleton; nullptr once its object is gone.
    SkeletonAnimator* GetSkeleton() const;
    const std::string& BoneName() const { return _boneName; }
    bool IsValid() const;

    // Moves the object to the bone now (the skeleton does this after every update).
    void Follow();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Listen();
    void StopListening();
    // The skeleton and the component it lives on (which tells whether it is still there).
    SkeletonAnimator* _skeleton = nullptr;
    Handle<Behaviour> _owner;
    std::string _boneName;
    int _listener = 0;
    int _listenerOwner = 0;  // instance number of the skeleton the listener is on
};

}  // namespace sc
