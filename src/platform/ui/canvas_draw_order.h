#pragma once
// The interface's own order of its graphics, for pointer hits: the order the frame draws them
// in (sorting groups, then canvases at their sorting, then hierarchy order inside a canvas),
// taken from the scene as it is at the moment of asking, so a hit never sees a stale list.
#include <vector>

namespace sc {

class Graphic;

class CanvasDrawOrder {
public:
    // Every drawn canvas graphic of the loaded scenes, the one drawn last (on top) last.
    static std::vector<Graphic*> Graphics();
};

}  // namespace sc
