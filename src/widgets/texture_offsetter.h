#pragma once
// Drifts and tiles the texture of the line on its object with game time.
#include "platform/core/game_object.h"

namespace sc {

class TextureOffsetter : public Behaviour {
public:
    Vector3 speed{1, 0, 0};
    Vector3 scale{1, 1, 1};

protected:
    void Update() override;
};

}  // namespace sc
