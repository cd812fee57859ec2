/*
 * Copies the target's width once per call, so a later change needs another Fit.
 */
#include "widgets/width_fitter.h"

namespace sc {

void WidthFitter::Fit() {
    auto* own = gameObject()->transformAs<RectTransform>();
    if (!target || !own) return;
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, target->rect().width);
}

}  // namespace sc
