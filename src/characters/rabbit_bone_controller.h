#pragma once
// Turns a rabbit's head and moves its pupils on top of whatever its animations play: the
// controller eases both towards targets every frame and writes them into the two bones from
// the skeleton's local-bone hook, so a rabbit can follow a flying ingredient, glance about while
// idle and look up or down as it reacts. Serves the rabbit chef (world skeleton) and the
// portrait on a map card (interface skeleton).
#include <functional>
#include <string>

#include "characters/rabbit_skeleton_names.h"
#include "platform/core/game_object.h"
#include "platform/core/geometry.h"
#include "platform/skeleton/skeleton_animator.h"
#include "platform/tween/tween_tag.h"

namespace sc {

class Rabbit;

class RabbitBoneController : public Behaviour {
public:
    static constexpr float MAX_HEAD_ANGLE = 130;
    static constexpr float MIN_HEAD_ANGLE = 25;

    // Settings.
    std::string pupilBoneName = skeletons::rabbit::kBonePupil;
    std::string headBoneName = skeletons::rabbit::kBoneHead;
    std::string eyeBoneName = skeletons::rabbit::kBoneEye;

    // What eyes and head keep pointing at; none when released.
    Handle<Transform> EyeTarget;
    Handle<Transform> HeadTarget;

    // Eyes and head follow `target` from now (delay 0) or after `delay`.
    void SetTarget(Transform* target, float delay);
    // Resets, then aims eyes and head once at a fixed world point (now or after `delay`).
    void SetTarget(Vector3 point, float delay);
    // Releases both targets and sends eyes and head back to their setup pose, now (delay 0)
    // or after `delay`, then calls `callback` (callers pass one only with a positive delay).
    void ResetAll(float delay, std::function<void()> callback = {});
    void ResetEyePosition();
    void ResetHeadAngle();
    // Pupil target on a circle around the default position (degrees; distance 1 = 0.32 units).
    void SetEyePosition(float angle, float distance);
    // Pupil aimed at a world point.
    void SetEyePosition(Vector3 point);
    // Head target by a signed fraction of the allowed range: 1 reaches MIN_HEAD_ANGLE, -1 MAX.
    void SetHeadAngle(float percent);
    // Head turned towards a world point; a point behind the rabbit leaves the head at rest.
    void SetHeadAngle(Vector3 point);

    // The tag of the delayed target changes: the object number followed by "SetTarget".
    TweenTag GetTargetTweenId() const;

    // Read-only views (tests, the rabbit's glancing).
    float HeadDefaultAngle() const { return _headDefaultAngle; }
    float HeadTargetAngle() const { return _headTargetAngle; }
    float HeadAngle() const { return _headAngle; }
    Vector3 PupilDefaultPosition() const { return _pupilDefaultPosition; }
    Vector3 PupilTargetPosition() const { return _pupilTargetPosition; }
    Vector3 PupilPosition() const { return _pupilPosition; }
    void SetHeadTargetAngle(float angle) { _headTargetAngle = angle; }
    SkeletonAnimator* skeletonAnimation = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool FindBones();
    void UpdateLocal();
    int MovementDirection() const;
    void StopTargetTweens();

    Bone* pupilBone = nullptr;
    Bone* headBone = nullptr;
    Bone* eyeBone = nullptr;
    const Skeleton* _bonesOf = nullptr;  // the skeleton the three bones belong to
    Handle<Rabbit> _rabbit;              // the rabbit above, when there is one

    Vector3 _pupilTargetPosition, _pupilPosition, _pupilDefaultPosition;
    float _headTargetAngle = 90, _headAngle = 90, _headDefaultAngle = 90;
    float _headSpeed = 1.7f;
    float _pupilSpeed = 2.5f;
    int _hook = 0;
};

}  // namespace sc
