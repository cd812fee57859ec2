#pragma once
#include "platform/ui/graphic.h"

namespace sc {

// Keeps an image's texture at one texel per unit (the width serves for both axes).
class UVRestSetter : public Behaviour {
protected:
    void OnEnable() override;
};

}  // namespace sc
