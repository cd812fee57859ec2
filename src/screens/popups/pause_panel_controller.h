/*
 * Turns the presses of two buttons into two events for the popup that owns the panel; either press
 * first disables both buttons, so SetData has to run again on each show.
 */
#pragma once
// The pause panel: resume the day or leave it.
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class TextButton;

class PausePanelController : public Behaviour {
public:
    TextButton* exitButton = nullptr;
    TextButton* resumeButton = nullptr;
    Event<> OnExitButtonPressed;
    Event<> OnResumeButtonPressed;

    void SetData();
    void OnResumeButton();
    void OnExitButton();
    RectTransform* rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
