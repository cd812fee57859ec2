#pragma once
// A world camera on a window taller than the 1080 x 1920 phone keeps the place's width in view
// (instead of zooming in until the roof fills the screen) and stands higher by what it gained,
// so the bottom of its view stays on the pavement and the extra height shows sky.
#include "platform/core/game_object.h"

namespace sc {

class Camera;

class ViewWidthKeeper : public Behaviour {
public:
    float referenceHalfHeight = 9.6f;  // at 1080 x 1920
    float referenceHalfWidth = 5.4f;

    // Half the view's height for a window of this size.
    static float HalfHeightFor(int width, int height, float referenceHalfHeight, float referenceHalfWidth);

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace sc
