#pragma once
// A skeleton drawn as an interface element inside a canvas: placed by its object's transform
// in canvas units, drawn at the canvas's place in the frame, faded by its own alpha (the
// skeleton's colour) times the alpha of the groups above it.
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/skeleton/skeleton_component.h"
#include "platform/skeleton/skeleton_draw.h"

namespace sc {

class InterfaceSkeleton : public SkeletonComponent {
public:
    // Canvas units per skeleton unit (skeleton files are authored in world units; the world
    // shows 100 reference pixels per unit).
    float unitsPerSkeletonUnit = 100;

    // Submits the current pose. `key` is the element's place among the canvas's draws,
    // `groupAlpha` the product of the opacity groups above, `clip` the active mask.
    void Draw(DrawList& list, const SortKey& key, float groupAlpha = 1, const ClipRect& clip = {});
    const SkeletonDrawList& LastDraw() const { return _draw; }

private:
    SkeletonDrawList _draw;
    std::vector<DrawVertex> _scratch;
};

}  // namespace sc
