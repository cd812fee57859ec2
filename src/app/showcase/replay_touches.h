#pragma once
// What the replay window draws over the replayed day: a round mark where the recorded finger or
// mouse presses, so the taps can be followed, and a corner note with the speed (or paused, or
// finished) and the keys.
#include <string>

#include "platform/core/object.h"

namespace sc {

class GameObject;
class Text;

class ReplayTouches {
public:
    ReplayTouches();
    // The pointer in screen pixels (y down); the mark shows while it is pressed.
    void Show(bool pressed, float x, float y);
    // The note's first line: "Speed x2", "Paused" or "Finished".
    void ShowState(int speed, bool paused, bool finished);
    // What the first line says now (for tests and the window's title).
    static std::string StateText(int speed, bool paused, bool finished);

private:
    Handle<GameObject> _mark;
    Handle<GameObject> _ring;
    Handle<GameObject> _note;
    Text* _state = nullptr;
    float _pressedFor = 0;
};

}  // namespace sc
