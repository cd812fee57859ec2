/*
 * Divides once at Start, so later canvas scaling isn't followed; an axis with zero canvas scale
 * stays unchanged.
 */
#include "widgets/canvas_scale_compensator.h"

namespace sc {

void CanvasScaleCompensator::Start() {
    if (!canvas) return;
    const Vector3 c = canvas->localScale(), s = transform()->localScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform()->SetLocalScale({div(s.x, c.x), div(s.y, c.y), div(s.z, c.z)});
}

}  // namespace sc
