/*
 * Starts an endless tween sequence for each moving axis on enable, and ends them through their
 * shared tag on disable or destroy.
 */
#include "widgets/object_mover.h"

#include "persistence/global_settings.h"

namespace sc {

TweenTag ObjectMover::Tag() const {
    return TweenTag("ObjectMover " + std::to_string(gameObject()->GetInstanceID()));
}

void ObjectMover::OnEnable() {
    if (!GlobalSettings::IS_UI_OBJECT_MOVER_ENABLED) return;
    Transform* t = transform();
    const Vector3 d = _defaultPosition;
    // Measured from the saved place, not the current one, so repeated enabling does not add up
    // offsets.
    t->SetLocalPosition({d.x - deltaX, d.y - deltaY, d.z});
    auto axis = [&](float delta, float duration, bool x) {
        if (delta == 0 || duration <= 0) return;
        auto move = [&](float to) {
            return x ? Tweens::LocalMoveX(t, to, duration) : Tweens::LocalMoveY(t, to, duration);
        };
        const float base = x ? d.x : d.y;
        Sequence s = Tweens::NewSequence();
        // With a base of 100 and a delta of 10 the object starts at 90, runs to 110 and returns to
        // 90, so each loop joins the next without a jump.
        s.Append(move(base + delta).SetEase(Ease::InOutSine))
            .Append(move(base - delta).SetEase(Ease::InOutSine))
            .SetLoops(-1)
            .SetId(Tag())
            .SetTarget(t);
    };
    axis(deltaX, durationX, true);
    axis(deltaY, durationY, false);
}

void ObjectMover::OnDisable() { Tweens::Kill(Tag()); }
void ObjectMover::OnDestroy() { Tweens::Kill(Tag()); }

}  // namespace sc
