/*
 * Takes the position found at Start as the goal, jumps away by deltaPos and tweens back.
 */
#include "widgets/entry_slide_animation.h"

#include "platform/tween/tween.h"

namespace sc {

void EntrySlideAnimation::Start() {
    const Vector3 p = transform()->localPosition();
    // Offset before the tween is made, so the element already waits there during the delay.
    transform()->SetLocalPosition(p + deltaPos);
    Tweens::LocalMove(transform(), p, duration).SetDelay(delay).SetEase(Ease::OutBack, overshoot);
}

}  // namespace sc
