#pragma once
// Hands a skeleton's triangles to the frame's draw list: skeleton space is carried into the
// list's submit space (world units for world skeletons, canvas units for interface ones), art
// is rasterised at the size it appears in the target, and every layer gets its own sort key.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/render/draw_list.h"
#include "platform/skeleton/skeleton_draw.h"

namespace sc {

struct SkeletonSubmit {
    // Skeleton space -> the list's submit space.
    Affine2D toSubmitSpace;
    // Multiplies every vertex alpha (a canvas group's alpha, say).
    float alpha = 1;
    ClipRect clip;
    // Sort key of each layer.
    std::function<SortKey(int layer)> keyOfLayer;
    // Tag handed to the list with every command (tests read the drawing order back).
    std::uint64_t tag = 0;
};

// Submits every batch of `drawList`. `scratch` keeps vertex memory between frames.
void SubmitSkeletonDraw(const SkeletonDrawList& drawList, const SkeletonSubmit& how, DrawList& list,
                        std::vector<DrawVertex>& scratch);

}  // namespace sc
