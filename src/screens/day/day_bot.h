#pragma once
// A player that plays the open day by itself: it looks at the next item to tap, waits its
// reaction time, and presses an ingredient button the way a finger does (pointer events at the
// button's place on the screen), right with the chance of its accuracy and wrong otherwise. A
// removed ingredient it throws away with another button; a run of one ingredient it holds
// down; a tutorial page it closes once it has read it. The attract mode, the screenshots and
// the simulator use it.
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/input/input_event.h"

namespace sc {

class Selectable;
class IngredientButton;

class DayBot : public Behaviour {
public:
    // The chance that a tap is right.
    float accuracy = 0.95f;
    // Seconds from seeing the next item to tapping it (varied by +-20 % each time).
    float reaction = 0.4f;
    // Holds a button down over a run of at least this many like items (0: never holds).
    int holdFrom = 3;
    // Seconds a tutorial page is read before it is closed.
    float readingTime = 1.5f;

    // Its own draws, so that its choices do not move the game's random numbers.
    void Seed(std::uint64_t seed);

    // What it did so far.
    int taps = 0, wrongTaps = 0, holds = 0, pagesClosed = 0;

    // The screen point (pixels from the top left) at the middle of an interface element, as a
    // finger would touch it; false when it is not on the screen.
    static bool ScreenPointOf(const Selectable* element, float& x, float& y);
    // A pointer event as the device would bring it: handed to the input at the start of the
    // next frame, after the window's own events (a window clears what came before).
    static void Touch(const InputEvent& e);

protected:
    void Update() override;

private:
    enum class Phase { Idle, Waiting, Pressed, Holding };
    double Next01();
    float ReactionTime();
    void PressAt(float x, float y);
    void ReleaseAt(float x, float y);
    bool ClosePopupIfAny();
    void PlanTap();
    // How many items in a row, from the next one, expect this id.
    int RunLength(int id) const;

    std::uint64_t _state = 0x853C49E6748FEA9Bull;
    Phase _phase = Phase::Idle;
    float _timer = 0;
    float _x = 0, _y = 0;
    int _heldId = 0, _holdTarget = 0, _judgedAtPress = 0;
    int _seenJudged = -1;
    float _popupTimer = 0;
    float _holdTime = 0;
    bool _wantsRight = true;
    double _pickRoll = 0;
    Handle<IngredientButton> _button;
};

}  // namespace sc
