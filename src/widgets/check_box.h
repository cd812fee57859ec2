#pragma once
// A check box with three looks: unchecked, checked and half-checked (some of a group chosen).
// A click or a submit flips it between checked and unchecked.
#include "platform/core/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace sc {

class CheckBox : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class State { None = 0, Checked = 1, Unchecked = 2, SemiChecked = 3 };

    // Keyboard and controller focus tints the box warm; a tap selects too but shows nothing.
    CheckBox() { selectedColor = Color{1.0f, 0.8f, 0.4f, 1}; }
    void OnSelect() override;

    Event<CheckBox*> OnStateChanged;
    State state = State::None;
    Image* mark = nullptr;
    Sprite checkedMark;
    Sprite semiCheckedMark;

    void SetState(State newState, bool withAnim);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void OnDisable() override;

private:
    void Toggle();
};

}  // namespace sc
