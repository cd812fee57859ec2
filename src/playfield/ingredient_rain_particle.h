#pragma once
// One falling ingredient of the rain behind the result popups: it drifts down until a tap
// crushes it and sends it dropping away.
#include "platform/skeleton/interface_skeleton.h"
#include "platform/tween/tween.h"

namespace sc {

class IngredientRainParticle : public Behaviour {
public:
    InterfaceSkeleton* skeletonGraphic = nullptr;
    float speed = 1;
    bool isActivated = false;

    // Back to drifting: touchable, falling slowly, its tweens stopped.
    void Deactivate();
    // Once: crushed by a tap (moved in front when asked), then dropping fast.
    void Activate(bool changeOrdering);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sc
