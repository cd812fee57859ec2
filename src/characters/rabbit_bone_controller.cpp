/*
 * Keeps a target and a current value for the head angle and the pupil position. The setters write
 * targets, Update eases the current values towards them, and UpdateLocal, run from the skeleton's
 * hook, re-aims at any followed transform and then writes the current values into the bones.
 * FindBones has to succeed first, since it supplies the bones and the rest pose that the targets
 * are measured from. Delayed target changes share one tween tag per controller, so each new
 * request first kills the one still waiting.
 */
#include "characters/rabbit_bone_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/rabbit.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"

namespace sc {

namespace {

// One unit of eye distance moves the pupil this far from its rest.
constexpr float kPupilRadius = 0.32f;

// The tolerance grows with the values: around 90 it is about 0.00009. The tiny floor keeps it
// above zero, so that 0 compared with 0 still passes the strict less-than.
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}

}  // namespace

// The instance number keeps one rabbit from killing another's pending change.
TweenTag RabbitBoneController::GetTargetTweenId() const { return TweenTag(GetInstanceID(), "SetTarget"); }

void RabbitBoneController::Awake() {
    _rabbit = GetComponentInParent<Rabbit>(true);
    // An animator assigned before waking, as MakeRabbit does, is kept.
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimator>();
    FindBones();
}

// Looks the bones up once per skeleton and remembers which one they came from. A failed lookup is
// remembered too, so the warning is logged once and later calls just return false. A different
// skeleton triggers a new lookup and a new rest pose.
bool RabbitBoneController::FindBones() {
    Skeleton* skeleton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    if (!skeleton) return false;
    if (_bonesOf == skeleton) return pupilBone && headBone && eyeBone;
    _bonesOf = skeleton;
    pupilBone = skeleton->FindBone(pupilBoneName);
    headBone = skeleton->FindBone(headBoneName);
    eyeBone = skeleton->FindBone(eyeBoneName);
    if (!pupilBone || !headBone || !eyeBone) {
        Log::Warning("RabbitBoneController: the skeleton has no bone '" +
                     (!pupilBone  ? pupilBoneName
                      : !headBone ? headBoneName
                                  : eyeBoneName) +
                     "'");
        return false;
    }
    // The setup pose is where eyes and head rest.
    _pupilDefaultPosition = {pupilBone->Data().x, pupilBone->Data().y, 0};
    _headDefaultAngle = headBone->Data().rotation;
    // Brings a negative setup angle into the same turn as the head limits: -270 becomes 90.
    if (_headDefaultAngle < 0) _headDefaultAngle += 360;
    // Current and target both start at rest, so nothing eases in from the field defaults; a
    // swapped skeleton also drops the old aim.
    _pupilTargetPosition = _pupilPosition = _pupilDefaultPosition;
    _headTargetAngle = _headAngle = _headDefaultAngle;
    return true;
}

void RabbitBoneController::OnEnable() {
    // A non-zero _hook means already subscribed, so enabling twice does not write the bones twice.
    if (skeletonAnimation && !_hook)
        _hook = skeletonAnimation->UpdateLocal.Add([this](SkeletonAnimator&) { UpdateLocal(); });
}

void RabbitBoneController::OnDisable() {
    if (skeletonAnimation && _hook) skeletonAnimation->UpdateLocal.Remove(_hook);
    _hook = 0;
}

// Disabling leaves a delayed target change pending; destroying also kills it.
void RabbitBoneController::OnDestroy() {
    OnDisable();
    StopTargetTweens();
}

void RabbitBoneController::Update() {
    const float dt = Time::deltaTime();
    // Each frame covers a share of the remaining gap, so the head slows as it arrives: at 60
    // frames a second, 1.7 / 60 is about 3% per frame.
    if (!Approximately(_headAngle, _headTargetAngle))
        _headAngle = Mathf::Lerp(_headAngle, _headTargetAngle, _headSpeed * dt);
    if (!Approximately(_pupilPosition.x, _pupilTargetPosition.x) ||
        !Approximately(_pupilPosition.y, _pupilTargetPosition.y)) {
        // With speed 2.5, a frame of 0.4 s or longer gives 1 and lands the pupil on its target
        // instead of past it.
        const float t = Mathf::Clamp01(_pupilSpeed * dt);
        _pupilPosition = _pupilPosition + (_pupilTargetPosition - _pupilPosition) * t;
    }
}

void RabbitBoneController::UpdateLocal() {
    if (!FindBones()) return;
    // A followed transform is aimed at afresh on every pass because both it and the rabbit may
    // have moved. This changes the targets; the values written below catch up through Update.
    if (Transform* t = EyeTarget.Get()) SetEyePosition(t->position());
    if (Transform* t = HeadTarget.Get()) SetHeadAngle(t->position());
    pupilBone->x = _pupilPosition.x;
    pupilBone->y = _pupilPosition.y;
    headBone->rotation = _headAngle;
}

int RabbitBoneController::MovementDirection() const {
    // The portrait on a map card has no rabbit above it and looks the way the art faces.
    Rabbit* rabbit = _rabbit.Get();
    return rabbit ? rabbit->MovementDirection() : -1;
}

void RabbitBoneController::StopTargetTweens() { Tweens::Kill(GetTargetTweenId()); }

// With a delay, the previous targets stay in force until the call fires. Both objects are held by
// handle, and the controller is looked up again at that moment in case it has gone.
void RabbitBoneController::SetTarget(Transform* target, float delay) {
    StopTargetTweens();
    Handle<Transform> followed(target);
    if (delay == 0) {
        EyeTarget = HeadTarget = followed;
        return;
    }
    Handle<RabbitBoneController> self(this);
    Tweens::DelayedCall(delay, [self, followed] {
        if (RabbitBoneController* c = self.Get()) c->EyeTarget = c->HeadTarget = followed;
    }).SetId(GetTargetTweenId());
}

void RabbitBoneController::SetTarget(Vector3 point, float delay) {
    StopTargetTweens();
    auto aim = [point](RabbitBoneController& c) {
        // The reset has to come first: it releases the followed transforms, which would otherwise
        // overwrite this aim on the next UpdateLocal, and it puts both targets back to rest.
        c.ResetAll(0);
        c.SetEyePosition(point);
        c.SetHeadAngle(point);
    };
    if (delay == 0) {
        aim(*this);
        return;
    }
    Handle<RabbitBoneController> self(this);
    Tweens::DelayedCall(delay, [self, aim] {
        if (RabbitBoneController* c = self.Get()) aim(*c);
    }).SetId(GetTargetTweenId());
}

// Only the targets jump to rest; the visible pose still eases there, so the callback runs before
// the head and pupil have arrived. If the controller is gone when the delay ends, the callback is
// not called.
void RabbitBoneController::ResetAll(float delay, std::function<void()> callback) {
    StopTargetTweens();
    if (delay == 0) {
        EyeTarget = HeadTarget = Handle<Transform>();
        _pupilTargetPosition = _pupilDefaultPosition;
        _headTargetAngle = _headDefaultAngle;
        if (callback) callback();
        return;
    }
    Handle<RabbitBoneController> self(this);
    Tweens::DelayedCall(delay, [self, callback = std::move(callback)] {
        RabbitBoneController* c = self.Get();
        if (!c) return;
        c->ResetEyePosition();
        c->ResetHeadAngle();
        if (callback) callback();
    }).SetId(GetTargetTweenId());
}

void RabbitBoneController::ResetEyePosition() {
    EyeTarget = Handle<Transform>();
    _pupilTargetPosition = _pupilDefaultPosition;
}

void RabbitBoneController::ResetHeadAngle() {
    HeadTarget = Handle<Transform>();
    _headTargetAngle = _headDefaultAngle;
}

// Angle 90 with distance 0.86 puts the target 0.86 * 0.32 = 0.2752 above the default position,
// along the y axis the pupil's x and y are written in.
void RabbitBoneController::SetEyePosition(float angle, float distance) {
    const float a = angle * kDeg2Rad;
    _pupilTargetPosition =
        _pupilDefaultPosition + Vector3{std::cos(a), std::sin(a), 0} * (distance * kPupilRadius);
}

// Only the direction to the point counts: the pupil goes to distance 0.86 however far away the
// point is. The angle is measured from the eye bone in world space, mirrored if needed, then
// turned into the pupil bone's own frame.
void RabbitBoneController::SetEyePosition(Vector3 point) {
    if (!FindBones()) return;
    const Vector3 d = point - skeletonAnimation->BoneWorldPosition(*eyeBone);
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    // Facing right the skeleton is mirrored: the world angle seen from inside it.
    if (MovementDirection() > 0) a = 180 - a;
    SetEyePosition(pupilBone->WorldToLocalRotation(a), 0.86f);
}

// Each side of rest is scaled by its own span. With a rest angle of 90, 0.5 gives 90 - 0.5 * 65 =
// 57.5 and -0.5 gives 90 + 0.5 * 40 = 110. Nothing is clamped here, so callers must stay within -1
// to 1.
void RabbitBoneController::SetHeadAngle(float percent) {
    _headTargetAngle = _headDefaultAngle - percent * (percent > 0 ? _headDefaultAngle - MIN_HEAD_ANGLE
                                                                  : MAX_HEAD_ANGLE - _headDefaultAngle);
}

// Zero is straight up and angles grow towards the left. Facing left, a point 3 left and 2 up gives
// e = (-2, 2), 135 - 90 = 45, so looking up lowers the angle. Facing right, 3 right and 2 up gives
// 45 - 90 = -45, wrapped to 315, then 360 - 315 = 45: the same pose mirrored.
void RabbitBoneController::SetHeadAngle(Vector3 point) {
    if (!FindBones()) return;
    const Vector3 eye = skeletonAnimation->BoneWorldPosition(*eyeBone);
    const Vector3 d = point - eye;
    const float side = d.x > 0 ? 1.0f : -1.0f;
    // Aimed one unit nearer, so a point right in front of the nose does not snap the head round.
    const Vector3 e = Vector3{point.x - side, point.y, 0} - eye;
    float g = std::atan2(e.y, e.x) * kRad2Deg - 90;
    if (g < 0) g += 360;
    const int dir = MovementDirection();
    float result;
    // The signs differ when the point lies on the side the rabbit is not facing.
    if (side * static_cast<float>(dir) < 0)
        result = _headDefaultAngle;  // behind the rabbit
    else
        result = dir <= 0 ? g : 360 - g;
    // A steep downward point facing left, e = (-2, -2), comes to 135 and is held at 130.
    _headTargetAngle = Mathf::Clamp(result, MIN_HEAD_ANGLE, MAX_HEAD_ANGLE);
}

}  // namespace sc
