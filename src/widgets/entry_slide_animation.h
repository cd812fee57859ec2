#pragma once
// Slides an element in from an offset when the screen starts.
#include "platform/core/game_object.h"

namespace sc {

class EntrySlideAnimation : public Behaviour {
public:
    float duration = 1.2f, overshoot = 1.5f, delay = 0.2f;
    Vector3 deltaPos;

protected:
    void Start() override;
};

}  // namespace sc
