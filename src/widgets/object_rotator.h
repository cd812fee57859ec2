#pragma once
#include "platform/core/game_object.h"

namespace sc {

// Swings its object between its authored angle and the opposite one, forever.
class ObjectRotator : public Behaviour {
public:
    float duration = 1;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace sc
