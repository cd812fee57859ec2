#pragma once
// One outline: a closed line around an ingredient on the scroll or an icon in a cloud, popped
// in when the player is to tap that thing next and shrunk away afterwards.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"

namespace sc {

class OutlineController : public Behaviour {
public:
    LineRenderer* line = nullptr;
    // A darker, wider line behind it and the group that sorts the two as one (both optional).
    LineRenderer* rim = nullptr;
    SortingGroup* group = nullptr;
    // A shape beside the outline for players who cannot tell it by colour (optional; shown
    // with the outline while colour marks are on).
    Renderer* marker = nullptr;
    float defaultScale = 1;  // negative while mirrored
    float showScaleMult = 0.8f;
    float segmentSize = 0.075f;
    bool isShown = false;

    // Pops in from 0.4 of its size (fromZero) or from showScaleMult of it.
    void Show(bool fromZero);
    // Shrinks away, then hides the line and runs the callback.
    void Hide(std::function<void()> callback = nullptr);
    void SetFlippedX(bool flipped);
    void SetOrderInLayer(int order);
    int GetOrderInLayer() const { return group ? group->sortingOrder : (line ? line->sortingOrder : 0); }

    // An outline object: a light line over a dark rim (widths in its own units), hidden.
    static OutlineController* Create(const std::string& name, Transform* parent, float width, float rimWidth);

    // The colour marks' arrow, pointing right at the outlined thing from `at` (local units).
    void AddColourMark(Vector3 at, float scale);

    // The loop of points (local units), closed by repeating the first point at the end.
    void SetPoints(std::vector<Vector3> loop);

    // A closed loop resampled into pieces of about `segmentSize` along a smooth curve through
    // its points; the first point is repeated at the end.
    static std::vector<Vector3> SmoothLoop(const std::vector<Vector3>& loop, float segmentSize);
    // The authoring step for meshes: the boundary of a triangle mesh walked from vertex 0 (the
    // last loop found when there are several), each point 0.1 in front.
    static std::vector<Vector3> BoundaryLoop(const std::vector<Vector3>& vertices,
                                             const std::vector<int>& triangles);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillTweens();
};

}  // namespace sc
