#pragma once
// Turns the loaded scenes into one frame: places the canvases in their camera's view, walks
// every active object once (persistent objects first, then the active scene, each tree depth
// first) and lets each drawn renderer submit its triangles with its sort key, clip and
// opacity. World renderers sort by (sorting layer, sorting order) with sorting groups drawing
// their subtree as one unit; a canvas draws its graphics in hierarchy order as one unit at the
// canvas's sorting. Equal keys keep the walk's order, so drawing is stable from frame to frame.
// Canvases, opacity groups and masks are DrawScopes (platform/render/draw_scope.h) of the
// interface layer, which also lays itself out in a pass before the walk.
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

namespace sc {

class Scene;

class FrameRenderer {
public:
    // Fills `list` (cleared first) for a target of the given size, and finishes it.
    static void BuildDrawList(DrawList& list, int targetWidth, int targetHeight);
    // Builds the frame and draws it with the backend (begin, draw, end).
    static void Render(RenderBackend& backend, DrawList& list);
    // The main camera's background, or a dark blue when there is none.
    static ClearColor Background();

    // A pass that runs before every walk, after the target size is set (the interface places
    // its canvases and lays out its groups). Adding the same pass again does nothing.
    static void AddBeforeWalk(void (*pass)());

    // While held, the roots of `scene` are drawn as they were in the first frame of the hold,
    // under everything else: a popup that stops the day's clock leaves the world standing
    // still behind it, so only the popup's own motion changes the picture (and a settled
    // popup lets the frame loop sleep). A new size takes the picture again.
    static void HoldStill(const Scene* scene);
    static void LetGo();
    static bool IsHoldingStill();

    // Slow motion is shown in small steps instead of every frame: a renderer whose corners
    // moved by at most `pixels` since the frame it was last drawn in (its colours and texture
    // places by no more than rounding) is drawn as it was then. Scenery breathing by a
    // twentieth of a pixel a frame then leaves most frames unchanged, so they cost neither
    // drawing nor presenting. 0 (the default, for shots and tests) draws every position as it
    // is. The window loop sets it.
    static void SetSmallStep(float pixels);
};

}  // namespace sc
