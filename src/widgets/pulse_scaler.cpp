/*
 * Restarts the height scale at `from` on each enable and runs an endless yoyo tween, killed by
 * instance ID on disable.
 */
#include "widgets/pulse_scaler.h"

#include "platform/tween/tween.h"

namespace sc {

void PulseScaler::OnEnable() {
    transform()->SetLocalScale({1, from, 1});
    Tweens::ScaleY(transform(), to, duration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetId(gameObject()->GetInstanceID());
}

void PulseScaler::OnDisable() { Tweens::Kill(gameObject()->GetInstanceID()); }

}  // namespace sc
