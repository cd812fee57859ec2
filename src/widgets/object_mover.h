#pragma once
// Idle drift of a decoration: back and forth around its place on each axis with a delta,
// while the object-mover animation is on in the settings.
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace sc {

class ObjectMover : public Behaviour {
public:
    float deltaX = 0, deltaY = 0;
    float durationX = 1, durationY = 1;

protected:
    void Awake() override { _defaultPosition = transform()->localPosition(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const;
    Vector3 _defaultPosition;
};

}  // namespace sc
