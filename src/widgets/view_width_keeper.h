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

    // Half the view's height for a window of this size, and how far the view stands raised.
    static float HalfHeightFor(int width, int height, float referenceHalfHeight, float referenceHalfWidth);
    static float RaiseFor(int width, int height, float referenceHalfHeight = 9.6f,
                          float referenceHalfWidth = 5.4f) {
        return HalfHeightFor(width, height, referenceHalfHeight, referenceHalfWidth) - referenceHalfHeight;
    }

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

// An interface element that keeps its place against the scenery rather than the window's top:
// on a window taller than the phone it moves down by what the ViewWidthKeeper raised the view's
// top,
// so a corner button stays clear of the sun in the sky however tall the window is.
class SceneryAnchored : public Behaviour {
public:
    float pixelsPerUnit = 100;  // canvas units per world unit at the reference

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    float _applied = 0;  // the offset in the position now
};

}  // namespace sc
