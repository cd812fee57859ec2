/*
 * Starts one yoyo tween from the starting angle to its negative, such as 15 to -15, and kills it
 * by tag on destroy.
 */
#include "widgets/object_rotator.h"

#include "platform/tween/tween.h"

namespace sc {

void ObjectRotator::Start() {
    Transform* t = transform();
    const float a = t->localRotation();
    Tweens::LocalRotate(t, -a, duration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetId(TweenTag(gameObject()->GetInstanceID(), "_ROTATOR"));
}

void ObjectRotator::OnDestroy() { Tweens::Kill(TweenTag(gameObject()->GetInstanceID(), "_ROTATOR")); }

}  // namespace sc
