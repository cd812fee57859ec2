#pragma once
// The game playing itself in its window: at home it presses play after a moment, in a day the
// day's bot plays, and every popup of a day's end (or any other that opens) it reads a while
// and then presses its button. It lives on a persistent object for the whole run.
#include "platform/core/game_object.h"

namespace sc {

class Selectable;

class AttractMode : public Behaviour {
public:
    // Seconds at home before play is pressed, and seconds a popup is read.
    float homeWait = 2.5f;
    float readingTime = 1.6f;

    int playPresses = 0, popupPresses = 0;

protected:
    void Update() override;

private:
    // The button the open popup is waiting for (nullptr: none open).
    Selectable* PopupButton() const;
    void Press(Selectable* button);

    float _homeTimer = 0, _popupTimer = 0;
    bool _releaseNext = false;
    float _x = 0, _y = 0;
};

}  // namespace sc
