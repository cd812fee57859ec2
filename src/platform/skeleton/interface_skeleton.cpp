#include "platform/skeleton/interface_skeleton.h"

namespace sc {

Affine2D InterfaceSkeleton::SkeletonToWorld() {
    return transform()->localToWorldMatrix() *
           Affine2D::TRS({0, 0, 0}, 0, {unitsPerSkeletonUnit, unitsPerSkeletonUnit, 1});
}

void InterfaceSkeleton::Draw(RenderContext& ctx) {
    if (!skeleton() || ctx.alpha <= 0) return;
    // Interface skeletons draw as one piece: layers only keep slot order here.
    DrawPose(ctx, {}, color, [key = ctx.key](int) { return key; });
}

}  // namespace sc
