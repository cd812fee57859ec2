#pragma once
#include "platform/core/game_object.h"

namespace sc {

// Divides its own scale by a canvas's scale so it keeps its authored size.
// Divides its own scale by a canvas's scale so it keeps its authored size.
class CanvasScaleCompensator : public Behaviour {
public:
    Transform* canvas = nullptr;

protected:
    void Start() override;
};

}  // namespace sc
