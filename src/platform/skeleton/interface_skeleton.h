#pragma once
// A skeleton drawn as an interface element: a canvas graphic placed by its rectangle's
// transform in canvas units, drawn in the canvas's hierarchy order and faded by its own
// alpha (the skeleton's colour, the graphic's colour) times the alpha of the groups above it.
#include "platform/skeleton/skeleton_animator.h"
#include "platform/ui/graphic.h"

namespace sc {

class InterfaceSkeleton : public Graphic, public SkeletonAnimator {
public:
    // Canvas units per skeleton unit (skeleton files are authored in world units; the world
    // shows 100 reference pixels per unit).
    float unitsPerSkeletonUnit = 100;

    void Draw(RenderContext& ctx) override;

    Behaviour& Owner() override { return *this; }
    Affine2D SkeletonToWorld() override;

protected:
    void Awake() override { AnimatorAwake(); }
    void OnEnable() override { AnimatorEnabled(); }
    void OnDisable() override { AnimatorDisabled(); }
    void OnDestroy() override { AnimatorDisabled(); }

private:
};

}  // namespace sc
