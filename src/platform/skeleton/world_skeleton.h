#pragma once
// A skeleton drawn in the world: a renderer at its object's transform, with the sorting layer
// and order of any renderer. Separator slots cut the draw order into layers that can be drawn
// at orders of their own, so that other things fit between them (a rabbit's body, the arm in
// front, the plate). The renderer's colour tints the whole skeleton on top of its own colour.
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/skeleton/skeleton_animator.h"

namespace sc {

class WorldSkeleton : public Renderer, public SkeletonAnimator {
public:
    // Slots that start a new layer; empty takes the skeleton file's separator slots.
    std::vector<std::string> separatorSlots;

    // Every layer's order becomes `order` (the renderer's sorting order too).
    void SetSortingOrder(int order);
    int LayerCount() const;
    // One layer's order; out-of-range layers are ignored.
    void SetLayerOrder(int layer, int order);
    int GetLayerOrder(int layer) const;
    // A hidden layer is left out of the drawing (the others still draw); out-of-range layers
    // are ignored.
    void SetLayerVisible(int layer, bool visible);
    bool IsLayerVisible(int layer) const;

    // Submits the current pose; the scene walk calls it with the renderer's key and the camera.
    void Draw(RenderContext& ctx) override;
    Bounds LocalBounds() const override;

    Behaviour& Owner() override { return *this; }

protected:
    void Awake() override { AnimatorAwake(); }
    void OnEnable() override { AnimatorEnabled(); }
    void OnDisable() override { AnimatorDisabled(); }
    void OnDestroy() override { AnimatorDisabled(); }

private:
    void ResolveSeparators() const;
    mutable std::vector<int> _separators;
    mutable std::vector<int> _layerOrders;  // empty entries follow sortingOrder
    mutable std::vector<bool> _layerOrderSet;
    mutable std::vector<bool> _layerHidden;
    mutable std::vector<std::string> _resolvedNames;
    mutable const SkeletonData* _resolvedFor = nullptr;
};

}  // namespace sc
