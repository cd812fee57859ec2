#pragma once
// The play screen's camera rig: fits the orthographic view to the screen's shape, keeps the
// button panel's top edge clear of the world, and follows the growing dish upwards with a
// speed that eases in and restarts from rest when the direction turns.
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class CameraController : public Behaviour {
public:
    int referenceWidth = 1080, referenceHeight = 1920;
    float referenceRatio = 1920.0f / 1080.0f;
    int pixelsPerUnit = 100;
    bool isDynamic = true;
    RectTransform* canvas = nullptr;
    RectTransform* canvasBorder = nullptr;
    Transform* target = nullptr;
    Vector3 targetOffset;
    Vector3 targetPosition;
    float safeDistanceBottom = 1.2f;
    float cameraMinY = 0;
    bool isFollowingTarget = false;
    float acceleration = 0.015f;
    float defaultSpeed = 2.5f;
    float maxSpeed = 0, speed = 0;
    float perspectiveThresholdY = 3.6f;
    bool isMovementEnabled = false;
    int lastDirectionY = -1;
    bool isParamsUpdatingAllowed = false;
    float locationPosY = 0;

    void SetTarget(Transform* newTarget, Vector3 offset);
    void SetMaxSpeed(float p) { maxSpeed = defaultSpeed * p; }
    void MoveDown();
    void ResetSpeed() { speed = defaultSpeed; }
    void HideCanvasBorder(float delay);
    void ShakeCamera();
    void UpdateParams();

    Camera* camera() const { return _camera; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Move(float dt);
    Camera* _camera = nullptr;
};

}  // namespace sc
