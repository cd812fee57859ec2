#include "platform/skeleton/interface_skeleton.h"

#include "platform/core/game_object.h"
#include "platform/skeleton/skeleton_submit.h"

namespace sc {

void InterfaceSkeleton::Draw(DrawList& list, const SortKey& key, float groupAlpha, const ClipRect& clip) {
    if (!skeleton() || groupAlpha <= 0) return;
    // Interface skeletons draw as one piece: layers only keep slot order here.
    BuildSkeletonDrawList(*skeleton(), {}, _draw);
    SkeletonSubmit how;
    how.toSubmitSpace = transform()->localToWorldMatrix() *
                        Affine2D::TRS({0, 0, 0}, 0, {unitsPerSkeletonUnit, unitsPerSkeletonUnit, 1});
    how.alpha = groupAlpha;
    how.clip = clip;
    how.keyOfLayer = [&key](int) { return key; };
    how.tag = static_cast<std::uint64_t>(GetInstanceID());
    SubmitSkeletonDraw(_draw, how, list, _scratch);
}

}  // namespace sc
