/*
 * Shows or hides a dot by scaling it to 1 or 0, the object itself staying active.
 */
#include "screens/home/update_dot.h"

#include "platform/tween/tween.h"

namespace sc {

void UpdateDot::SetEnabled(bool enabled, bool withAnim) {
    Transform* t = transform();
    const TweenTag tag(GetInstanceID());
    if (withAnim) {
        // Returns before the kill, so a repeated request lets a running animation finish.
        if (enabled == isEnabled) return;
        Tweens::Kill(tag);
        t->SetLocalScale(enabled ? Vector3{0, 0, 1} : Vector3{1, 1, 1});
        Tweens::Scale(t, enabled ? 1.0f : 0.0f, 0.1f).SetId(tag);
    } else {
        Tweens::Kill(tag);
        t->SetLocalScale(enabled ? Vector3{1, 1, 1} : Vector3{0, 0, 1});
    }
    isEnabled = enabled;
}

void UpdateDot::OnDestroy() { Tweens::Kill(TweenTag(GetInstanceID())); }

}  // namespace sc
