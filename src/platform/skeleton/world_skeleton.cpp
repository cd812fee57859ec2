#include "platform/skeleton/world_skeleton.h"

#include "platform/core/game_object.h"
#include "platform/skeleton/skeleton_submit.h"

namespace sc {

void WorldSkeleton::Awake() {
    SkeletonComponent::Awake();
    ResolveSeparators();
}

void WorldSkeleton::ResolveSeparators() const {
    if (!skeleton()) return;
    const SkeletonData& d = skeleton()->Data();
    if (_resolvedFor == &d && _resolvedNames == separatorSlots) return;
    _resolvedFor = &d;
    _resolvedNames = separatorSlots;
    _separators = FindSeparatorSlots(d, separatorSlots.empty() ? d.separatorSlots : separatorSlots);
    _layerOrders.resize(_separators.size() + 1, _sortingOrder);
}

void WorldSkeleton::SetSortingOrder(int order) {
    _sortingOrder = order;
    for (int& o : _layerOrders) o = order;
}

void WorldSkeleton::SetLayerOrder(int layer, int order) {
    ResolveSeparators();
    if (layer >= 0 && layer < static_cast<int>(_layerOrders.size())) _layerOrders[layer] = order;
}

int WorldSkeleton::GetLayerOrder(int layer) const {
    if (layer >= 0 && layer < static_cast<int>(_layerOrders.size())) return _layerOrders[layer];
    return _sortingOrder;
}

void WorldSkeleton::Draw(DrawList& list) {
    if (!skeleton()) return;
    ResolveSeparators();
    BuildSkeletonDrawList(*skeleton(), _separators, _draw);
    SkeletonSubmit how;
    how.toSubmitSpace = transform()->localToWorldMatrix();
    how.keyOfLayer = [this](int layer) { return SortKey::Of(sortingLayer, GetLayerOrder(layer)); };
    how.tag = static_cast<std::uint64_t>(GetInstanceID());
    SubmitSkeletonDraw(_draw, how, list, _scratch);
}

}  // namespace sc
