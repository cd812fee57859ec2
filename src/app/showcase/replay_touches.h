#pragma once
// What the replay window draws over the replayed day: a round mark where the recorded finger or
// mouse presses, so the taps can be followed.
#include "platform/core/object.h"

namespace sc {

class GameObject;

class ReplayTouches {
public:
    ReplayTouches();
    // The pointer in screen pixels (y down); the mark shows while it is pressed.
    void Show(bool pressed, float x, float y);

private:
    Handle<GameObject> _mark;
};

}  // namespace sc
