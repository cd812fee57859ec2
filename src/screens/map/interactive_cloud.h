#pragma once
// A cloud drifting over the map: it wanders, breathes and fades a little, each motion at its
// own random pace, and shrinks away from the screen's middle like the cards.
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace sc {

class PointOfViewReactor;

class InteractiveCloud : public Behaviour {
public:
    Image* image = nullptr;
    float moveX = 40;
    float moveY = 40;
    PointOfViewReactor* pointOfViewReactor = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Vector3 _initialScale{1, 1, 1};
};

}  // namespace sc
