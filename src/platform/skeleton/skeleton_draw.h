#pragma once
// What a posed skeleton draws: textured, coloured triangles in slot order, in skeleton space.
// Neighbouring slots that use the same picture in the same layer share one batch. Layers are
// the parts between separator slots, drawn at their own sorting orders (a rabbit's body, the
// arm in front of the plate, the plate).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton.h"

namespace sc {

struct SkeletonVertex {
    float x, y;  // skeleton space
    float u, v;  // picture space, v down
    ColorRgba color;
};

struct SkeletonDrawBatch {
    std::string texture;  // art name; empty for plain colour
    int layer = 0;
    int firstSlot = 0;    // the first slot drawn in this batch
    // Size in skeleton units at which the batch's first attachment shows its whole picture;
    // drawing uses it to rasterise the art at the size it appears on screen.
    float artWidth = 1, artHeight = 1;
    std::uint32_t firstIndex = 0, indexCount = 0;
    // The vertices the batch's indices refer to.
    std::uint32_t firstVertex = 0, vertexCount = 0;
};

struct SkeletonDrawList {
    std::vector<SkeletonVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SkeletonDrawBatch> batches;
    int layerCount = 1;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        layerCount = 1;
    }
};

// Indices of the separator slots of a skeleton (each starts a new layer), in slot order.
std::vector<int> FindSeparatorSlots(const SkeletonData& data, const std::vector<std::string>& names);

// Fills `out` from the skeleton's current world transforms.
void BuildSkeletonDrawList(const Skeleton& skeleton, const std::vector<int>& separatorSlots,
                           SkeletonDrawList& out);

}  // namespace sc
