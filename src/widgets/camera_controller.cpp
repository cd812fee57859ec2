/*
 * Steers the rig by a floor, cameraMinY, and a goal, targetPosition. UpdateParams derives the
 * floor from the screen's shape and the panel border; SetTarget and MoveDown choose the goal,
 * which LateUpdate refreshes before Move eases towards it. Awake must run UpdateParams before it
 * places the rig, since the start height is measured from the floor. The shake and border tweens
 * carry the object's instance id, so OnDestroy can stop them.
 */
#include "widgets/camera_controller.h"

#include <cmath>

#include "persistence/accessibility_settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace sc {

void CameraController::Awake() {
    _camera = GetComponentInChildren<Camera>();
    if (!_camera) _camera = Camera::main();
    referenceRatio = static_cast<float>(referenceHeight) / static_cast<float>(referenceWidth);
    if (isDynamic) {
        locationPosY = 0;
        isMovementEnabled = true;
    }
    UpdateParams();
    if (isDynamic) {
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x, cameraMinY + perspectiveThresholdY, p.z});
        // Counts as already heading down, so the first Move towards the floor keeps the start
        // speed (0.33 * 2.5 = 0.825) instead of dropping it to zero.
        lastDirectionY = -1;
        maxSpeed = speed = 0.33f * defaultSpeed;
        MoveDown();
    }
}

void CameraController::OnDestroy() {
    Tweens::Kill(TweenTag(gameObject()->GetInstanceID(), " shake"));
    Tweens::Kill(TweenTag(gameObject()->GetInstanceID(), " border"));
}

void CameraController::UpdateParams() {
    const int w = _camera ? _camera->pixelWidth() : Input::ScreenWidth();
    const int h = _camera ? _camera->pixelHeight() : Input::ScreenHeight();
    const float r = w > 0 ? static_cast<float>(h) / static_cast<float>(w) : referenceRatio;
    // A screen taller than the reference keeps its width: 1080 x 2400 gives r = 2.22 and half =
    // 12, so 12 / 2.22 = 5.4 units to each side. Otherwise the height is fixed at 1920 * 0.5 / 100
    // = 9.6 each way.
    const float half =
        r > referenceRatio + 0.01f ? r * 5.4f : static_cast<float>(referenceHeight) * 0.5f / pixelsPerUnit;
    if (_camera) _camera->orthographicSize = half;
    if (canvas) canvas->SetSizeDelta({half * pixelsPerUnit * 2 / r, half * pixelsPerUnit * 2});
    if (isDynamic) {
        const float rigY = transform()->position().y;
        const float borderY = canvasBorder ? canvasBorder->position().y : rigY - half;
        // rigY - borderY is the rig's height above the border, so at cameraMinY the border lies
        // safeDistanceBottom above locationPosY. Without a border the view's lower edge stands in:
        // 0 + 1.2 + 9.6 = 10.8.
        cameraMinY = locationPosY + safeDistanceBottom + rigY - borderY;
        if (rigY < cameraMinY) {
            Vector3 p = transform()->position();
            transform()->SetPosition({p.x, cameraMinY, p.z});
        }
        if (targetPosition.y < cameraMinY) targetPosition.y = cameraMinY;
    }
}

// Move blends all three axes, so the offset must also carry the depth between target and rig. A
// null target ends the following and leaves the last goal in place.
void CameraController::SetTarget(Transform* newTarget, Vector3 offset) {
    target = newTarget;
    targetOffset = offset;
    isFollowingTarget = target != nullptr;
}

void CameraController::MoveDown() {
    targetPosition = {0, cameraMinY, transform()->position().z};
    isFollowingTarget = false;
}

void CameraController::LateUpdate() {
    if (isParamsUpdatingAllowed) UpdateParams();
    if (!isMovementEnabled) return;
    if (isFollowingTarget && target) {
        targetPosition = target->position() + targetOffset;
        if (targetPosition.y < cameraMinY) targetPosition.y = cameraMinY;
    }
    Move(Time::deltaTime());
}

void CameraController::Move(float dt) {
    const Vector3 pos = transform()->position();
    if (Vector3::Distance(pos, targetPosition) < 0.001f) return;
    if (maxSpeed > speed) speed += (maxSpeed - speed) * acceleration * dt * 60.0f;
    if (speed > maxSpeed) speed = maxSpeed;
    const int direction = targetPosition.y >= pos.y ? 1 : -1;
    // A turn costs one frame at rest: speed 0 makes the blend 1 - exp(0) = 0, and the next frame
    // builds up from there.
    if (direction != lastDirectionY) speed = 0;
    lastDirectionY = direction;
    transform()->SetPosition(Vector3::Lerp(pos, targetPosition, 1.0f - std::exp(-speed * dt)));
}

void CameraController::ShakeCamera() {
    // Reduced motion: the scroll's own shake and the mark on the button tell of the mistake.
    if (!_camera || AccessibilitySettings::reducedMotion) return;
    Transform* c = _camera->transform();
    const TweenTag tag(gameObject()->GetInstanceID(), " shake");
    Tweens::Kill(tag);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(c, 0.1f, 0.1f))
        .Append(Tweens::LocalMoveX(c, -0.1f, 0.1f))
        .Append(Tweens::LocalMoveX(c, 0.0f, 0.1f))
        .SetId(tag)
        .SetTarget(c);
}

void CameraController::HideCanvasBorder(float delay) {
    Handle<CameraController> self(this);
    Tweens::DelayedCall(
        delay,
        [self] {
            CameraController* cc = self.Get();
            if (!cc) return;
            // Both flags go off before the tweens start, or LateUpdate would pull the rig back
            // against them.
            cc->isParamsUpdatingAllowed = false;
            cc->isMovementEnabled = false;
            const TweenTag tag(cc->gameObject()->GetInstanceID(), " border");
            Tweens::MoveY(cc->transform(), cc->cameraMinY + 5, 2.0f).SetEase(Ease::InOutSine).SetId(tag);
            if (RectTransform* b = cc->canvasBorder)
                Tweens::LocalMoveY(b, b->localPosition().y - b->anchoredPosition().y, 2.0f)
                    .SetEase(Ease::InOutSine)
                    .SetId(tag);
        })
        .SetTarget(this)
        .SetId(TweenTag(gameObject()->GetInstanceID(), " border"));
}

}  // namespace sc
