#pragma once
// Phone-shaped windows scale the interface by width, squarer ones by height, so nothing is cut
// off at the sides.
#include "platform/core/game_object.h"

namespace sc {

class ScreenMatchSwitcher : public Behaviour {
protected:
    void Awake() override;
};

// On windows shorter than a long phone, moves its element to a fixed place (posY_16x9).
class UIPositioner : public Behaviour {
public:
    float posY_16x9 = 0;

protected:
    void Awake() override;
};

// Raises the element by the top-panel offset: screens without a notch give the top labels more room.
class TopPanelOffsetForScreen : public Behaviour {
protected:
    void Awake() override;
};

}  // namespace sc
