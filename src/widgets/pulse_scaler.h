#pragma once
// A breathing pulse: the height scale swings between `from` and `to` while enabled.
#include "platform/core/game_object.h"

namespace sc {

class PulseScaler : public Behaviour {
public:
    float from = 0.95f, to = 1.05f, duration = 1.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
