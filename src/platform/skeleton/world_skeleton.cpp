/*
 * Draws a skeleton as layers cut at separator slots, each with its own sorting order and
 * visibility. The layer methods and Draw first call ResolveSeparators, which refreshes the cut
 * when the skeleton data or the slot names change. Draw then hands the pose over with two
 * callbacks that look up a layer's key and visibility.
 */
#include "platform/skeleton/world_skeleton.h"

namespace sc {

void WorldSkeleton::ResolveSeparators() const {
    if (!skeleton()) return;
    const SkeletonData& d = skeleton()->Data();
    if (_resolvedFor == &d && _resolvedNames == separatorSlots) return;
    _resolvedFor = &d;
    _resolvedNames = separatorSlots;
    _separators = FindSeparatorSlots(d, separatorSlots.empty() ? d.separatorSlots : separatorSlots);
    // N separators make N + 1 layers. Resizing keeps the settings of layers that still exist; new
    // ones start visible and without an order of their own.
    _layerOrders.resize(_separators.size() + 1, 0);
    _layerOrderSet.resize(_separators.size() + 1, false);
    _layerHidden.resize(_separators.size() + 1, false);
}

int WorldSkeleton::LayerCount() const {
    ResolveSeparators();
    return static_cast<int>(_separators.size()) + 1;
}

void WorldSkeleton::SetSortingOrder(int order) {
    sortingOrder = order;
    // Clearing the flags is enough: GetLayerOrder then falls back to sortingOrder for each layer,
    // whatever _layerOrders still holds.
    _layerOrderSet.assign(_layerOrderSet.size(), false);
}

void WorldSkeleton::SetLayerOrder(int layer, int order) {
    ResolveSeparators();
    if (layer < 0 || layer >= static_cast<int>(_layerOrders.size())) return;
    _layerOrders[layer] = order;
    _layerOrderSet[layer] = true;
}

int WorldSkeleton::GetLayerOrder(int layer) const {
    ResolveSeparators();
    if (layer >= 0 && layer < static_cast<int>(_layerOrders.size()) && _layerOrderSet[layer])
        return _layerOrders[layer];
    return sortingOrder;
}

void WorldSkeleton::SetLayerVisible(int layer, bool visible) {
    ResolveSeparators();
    if (layer < 0 || layer >= static_cast<int>(_layerHidden.size())) return;
    _layerHidden[layer] = !visible;
}

bool WorldSkeleton::IsLayerVisible(int layer) const {
    ResolveSeparators();
    return layer < 0 || layer >= static_cast<int>(_layerHidden.size()) || !_layerHidden[layer];
}

void WorldSkeleton::Draw(RenderContext& ctx) {
    if (!skeleton()) return;
    ResolveSeparators();
    // The walk's key ends with this renderer's own level; each layer swaps in its order.
    DrawPose(
        ctx, _separators, color,
        [this, base = ctx.key](int layer) {
            // Only the last level changes, so enclosing levels keep the whole skeleton in its
            // place among other objects.
            SortKey k = base;
            if (k.count > 0)
                k.levels[k.count - 1].order = GetLayerOrder(layer);
            else
                k = SortKey::Of(sortingLayer, GetLayerOrder(layer));
            return k;
        },
        [this](int layer) { return IsLayerVisible(layer); });
}

Bounds WorldSkeleton::LocalBounds() const {
    if (!skeleton()) return {};
    SkeletonBounds b = skeleton()->GetBounds();
    if (b.empty) return {};
    return Bounds::FromMinMax({b.minX, b.minY, 0}, {b.maxX, b.maxY, 0});
}

}  // namespace sc
