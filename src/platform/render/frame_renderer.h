#pragma once
// Turns the loaded scenes into one frame: places the canvases in their camera's view, walks
// every active object once (persistent objects first, then the active scene, each tree depth
// first) and lets each drawn renderer submit its triangles with its sort key, clip and
// opacity. World renderers sort by (sorting layer, sorting order) with sorting groups drawing
// their subtree as one unit; a canvas draws its graphics in hierarchy order as one unit at the
// canvas's sorting. Equal keys keep the walk's order, so drawing is stable from frame to frame.
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

namespace sc {

class Camera;
class Graphic;
class Renderer;

// One interface graphic as the frame sees it: where it sorts and the masks above it.
struct CanvasGraphicEntry {
    Graphic* graphic = nullptr;
    SortKey key;
};

class FrameRenderer {
public:
    // Fills `list` (cleared first) for a target of the given size, and finishes it.
    static void BuildDrawList(DrawList& list, int targetWidth, int targetHeight);
    // Builds the frame and draws it with the backend (begin, draw, end).
    static void Render(RenderBackend& backend, DrawList& list);
    // The main camera's background, or a dark blue when there is none.
    static ClearColor Background();

    // Every canvas graphic of the loaded scenes in drawing order (last one on top). The event
    // system raycasts through it.
    static std::vector<CanvasGraphicEntry> CanvasGraphicsInDrawOrder();
};

}  // namespace sc
