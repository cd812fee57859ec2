#pragma once
// A skeleton drawn in the world: at its object's transform, with a sorting layer and order.
// Separator slots cut the draw order into layers that can be drawn at orders of their own,
// so that other things fit between them (a rabbit's body, the arm in front, the plate).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/skeleton/skeleton_component.h"
#include "platform/skeleton/skeleton_draw.h"

namespace sc {

class WorldSkeleton : public SkeletonComponent {
public:
    int sortingLayer = 0;
    // Slots that start a new layer; empty takes the skeleton file's separator slots.
    std::vector<std::string> separatorSlots;

    int GetSortingOrder() const { return _sortingOrder; }
    // Every layer's order becomes `order` (layers then keep slot order between themselves).
    void SetSortingOrder(int order);
    int LayerCount() const {
        ResolveSeparators();
        return static_cast<int>(_separators.size()) + 1;
    }
    // One layer's order; out-of-range layers are ignored.
    void SetLayerOrder(int layer, int order);
    int GetLayerOrder(int layer) const;

    // Builds the triangles from the current pose and submits them in world units.
    void Draw(DrawList& list);
    const SkeletonDrawList& LastDraw() const { return _draw; }

protected:
    void Awake() override;

private:
    void ResolveSeparators() const;
    int _sortingOrder = 0;
    mutable std::vector<int> _separators;
    mutable std::vector<int> _layerOrders{0};
    mutable std::vector<std::string> _resolvedNames;
    SkeletonDrawList _draw;
    std::vector<DrawVertex> _scratch;
    mutable const SkeletonData* _resolvedFor = nullptr;
};

}  // namespace sc
