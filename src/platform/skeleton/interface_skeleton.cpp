#include "platform/skeleton/interface_skeleton.h"

#include "platform/skeleton/skeleton_submit.h"

namespace sc {

Affine2D InterfaceSkeleton::SkeletonToWorld() {
    return transform()->localToWorldMatrix() *
           Affine2D::TRS({0, 0, 0}, 0, {unitsPerSkeletonUnit, unitsPerSkeletonUnit, 1});
}

void InterfaceSkeleton::Draw(RenderContext& ctx) {
    if (!skeleton() || ctx.alpha <= 0) return;
    // Interface skeletons draw as one piece: layers only keep slot order here.
    BuildSkeletonDrawList(*skeleton(), {}, _draw);
    SkeletonSubmit how;
    how.toWorld = SkeletonToWorld();
    how.toPixels = ctx.worldToPixels;
    how.tint = {color.r, color.g, color.b, color.a};
    how.alpha = ctx.alpha;
    how.clip = ctx.clip;
    const SortKey key = ctx.key;
    how.keyOfLayer = [&key](int) { return key; };
    how.tag = static_cast<std::uint64_t>(gameObject()->GetInstanceID());
    SubmitSkeletonDraw(_draw, how, ctx.list(), _scratch);
}

}  // namespace sc
