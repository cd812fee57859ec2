#pragma once
// Hands a skeleton's triangles to the frame's draw list: skeleton space is carried into world
// space by the object's transform and into target pixels by the camera, art is rasterised at
// the size it appears in the target, and every layer gets its own sort key.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/render/draw_list.h"
#include "platform/skeleton/skeleton_draw.h"

namespace sc {

struct SkeletonSubmit {
    // Skeleton space -> world space (the object's transform, for interface skeletons with the
    // skeleton-to-canvas scale in front).
    Affine2D toWorld;
    // World space -> target pixels (the camera). The list's own transform is not used.
    DrawTransform toPixels;
    // Multiplies every vertex colour (the renderer's material colour).
    ColorRgba tint;
    // Multiplies every vertex alpha (a canvas group's alpha, say).
    float alpha = 1;
    ClipRect clip;
    // Sort key of each layer.
    std::function<SortKey(int layer)> keyOfLayer;
    // Layers to leave out (null: every layer draws).
    std::function<bool(int layer)> layerVisible;
    // Tag handed to the list with every command (tests read the drawing order back).
    std::uint64_t tag = 0;
};

// Submits every batch of `drawList`. `scratch` keeps vertex memory between frames.
void SubmitSkeletonDraw(const SkeletonDrawList& drawList, const SkeletonSubmit& how, DrawList& list,
                        std::vector<DrawVertex>& scratch);

}  // namespace sc
