#pragma once
// Phone-shaped windows scale the interface by width, squarer ones by height, so nothing is cut
// off at the sides. The window can change shape while the game runs: each of these follows.
#include "platform/core/game_object.h"
#include "platform/core/geometry.h"

namespace sc {

class ScreenMatchSwitcher : public Behaviour {
protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

// On windows shorter than a long phone, moves its element to a fixed place (posY_16x9).
class UIPositioner : public Behaviour {
public:
    float posY_16x9 = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
    Vector2 _longScreenPosition;
    int _applied = -1;  // the long-screen flag last applied
};

// Raises the element by the top-panel offset: screens without a notch give the top labels more room.
class TopPanelOffsetForScreen : public Behaviour {
protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    int _applied = 0;  // the offset in the position now
};

}  // namespace sc
